// The window's size: --window's text, and the size kept in the store from the last close.
#include "app/WindowSize.h"
#include "app/Options.h"
#include "platform/render/Window.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

using app::WindowSize;

TEST(WindowSize, ReadsWidthByHeightWithinTheLimits) {
    EXPECT_EQ(app::parseWindowSize("1000x600"), (WindowSize{1000, 600}));
    EXPECT_EQ(app::parseWindowSize("320X180"), (WindowSize{320, 180}));
    EXPECT_EQ(app::parseWindowSize("16384x16384"), (WindowSize{16384, 16384}));
    // The texts sit just past each limit or break the form: 319 and 16385 miss the width range by
    // one, and 179 misses the height range by one. Signs, spaces and exponents are refused, so
    // each side has to be plain digits. 99999999999 does not fit in 32 bits and must be refused
    // rather than wrap round to some accepted number.
    for (const char* bad : {"", "1000", "x600", "1000x", "1000x600x2", "319x600", "1000x179", "16385x600",
                            "-1000x600", "+1000x600", "1000 x600", "1e3x600", "99999999999x600", "axb"}) {
        EXPECT_FALSE(app::parseWindowSize(bad)) << "'" << bad << "' was taken";
    }
}

TEST(WindowSize, TheCommandLineRefusesABadSizeWithTheRange) {
    const char* argv[] = {"supermarket", "--window", "big"};
    const app::ParseResult parsed = app::parseOptions(3, argv);
    // The message spells out the range, so a change to the limits has to change this text as well.
    EXPECT_EQ(parsed.error, "--window takes WIDTHxHEIGHT from 320x180 to 16384x16384, not 'big'");
    const char* good[] = {"supermarket", "--window", "1000x600"};
    EXPECT_EQ(app::parseOptions(3, good).options.window, (WindowSize{1000, 600}));
}

class KeptWindowSize : public testsupport::StoreFixture {};

TEST_F(KeptWindowSize, ANamedSizeOpensAsItIsAndAKeptOneIsFitted) {
    render::WindowOptions options;
    // A size is kept first, so that the named 1000x600 has something to win over.
    app::keepWindowSize({900, 500});
    app::chooseWindowSize(WindowSize{1000, 600}, options);
    EXPECT_EQ(options.width, 1000);
    EXPECT_EQ(options.height, 600);
    EXPECT_FALSE(options.fitDisplay);

    // The same options go in again, still holding 1000x600 and no fitting, so all three values
    // have to be written anew.
    app::chooseWindowSize(std::nullopt, options);
    EXPECT_EQ(options.width, 900);
    EXPECT_EQ(options.height, 500);
    EXPECT_TRUE(options.fitDisplay);
}

TEST_F(KeptWindowSize, AKeptValueThatIsNoSizeFallsBackToTheGamesOwnFitted) {
    // "100000x100000" has the right form but is over the limit, and "800" has no height.
    for (const char* kept : {"garbage", "0x0", "-5x-5", "100000x100000", "800", ""}) {
        SCOPED_TRACE(kept);
        store().setString(app::kWindowSizeKey, kept);
        render::WindowOptions options;
        app::chooseWindowSize(std::nullopt, options);
        EXPECT_EQ(options.width, render::WindowOptions{}.width);
        EXPECT_EQ(options.height, render::WindowOptions{}.height);
        EXPECT_TRUE(options.fitDisplay);
    }
    // A number where the text was: the store's other type.
    store().setInt(app::kWindowSizeKey, 1280);
    render::WindowOptions options;
    app::chooseWindowSize(std::nullopt, options);
    EXPECT_EQ(options.width, render::WindowOptions{}.width);
}

TEST_F(KeptWindowSize, AWindowTooSmallToReopenIsNotKept) {
    app::keepWindowSize({1000, 600});
    app::keepWindowSize({200, 100}); // a window on a display smaller than the game's smallest
    // 200x100 is below 320x180, so the second call leaves the earlier text in place instead of
    // clearing it.
    EXPECT_EQ(store().getString(app::kWindowSizeKey), "1000x600");
}

} // namespace
