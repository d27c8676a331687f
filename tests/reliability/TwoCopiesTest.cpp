// Two copies of the game on one data folder: the first holds it, the second never writes there.
// A second copy run by a program (a script here) says so in one line and ends with exit code 2
// before it plays (tests/app/FolderTakenTest.cpp: one a person plays). The lock goes with the
// process that held it, however it ended.

#include "platform/settings/SettingsStore.h"
#include "reliability/GameProcess.h"
#include "reliability/SavedGame.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using reliability::GameEnd;
using reliability::GameProcess;
using reliability::scriptedGame;
using reliability::storeIn;

constexpr int kShop = 2;
constexpr const char* kRaisePrice = "call MySuperMarketGameManager.Setsoda_price\n"
                                    "repeat 5 press Canvas/PriceSetting/Soda_setprice_panel/Plus\n"
                                    "print setting SodaPriceValue\n";

void saveCoins(const fs::path& folder, float coins) {
    auto made = settings::SettingsStore::open(storeIn(folder));
    made->setFloat("Total_Currency", coins);
    made->flush();
}

float storedPrice(const fs::path& folder) {
    auto reopened = settings::SettingsStore::open(storeIn(folder));
    return reopened->getFloat("SodaPriceValue");
}

TEST(TwoCopies, TheSecondOfAScriptEndsAtOnceAndWritesNothing) {
    testsupport::TempDir dir;
    saveCoins(dir.path(), 42.5f);
    GameProcess first(testsupport::gameBinary(), scriptedGame(dir.path(), kShop));
    first.write("frames 2\nprint coins\n");
    ASSERT_TRUE(first.readLines(1)) << "the first copy runs";

    const GameEnd second =
        reliability::runGame(scriptedGame(dir.path(), kShop), "frames 2\n" + std::string(kRaisePrice));
    EXPECT_EQ(second.exitCode, 2) << second.errors;
    EXPECT_EQ(second.output, "") << "it plays nothing";
    EXPECT_EQ(second.errors, "settings: the game is already running on the data folder " +
                                 dir.path().string() + "; this copy ends without playing\n");

    first.write(kRaisePrice);
    const GameEnd end = first.wait();
    ASSERT_EQ(end.exitCode, 0) << end.errors;
    EXPECT_EQ(end.errors, "");
    ASSERT_EQ(first.lines().size(), 2u);
    EXPECT_EQ(first.lines()[0], "42.5");
    EXPECT_FLOAT_EQ(storedPrice(dir.path()), std::stof(first.lines()[1])) << "the first copy saves as always";
}

TEST(TwoCopies, AKilledCopyLeavesNoLockBehind) {
    testsupport::TempDir dir;
    saveCoins(dir.path(), 42.5f);
    {
        GameProcess first(testsupport::gameBinary(), scriptedGame(dir.path(), kShop));
        first.write("frames 2\nprint coins\n");
        ASSERT_TRUE(first.readLines(1));
        first.kill();
        first.wait();
    }
    const GameEnd next = reliability::runGame(scriptedGame(dir.path(), kShop), "frames 2\nprint coins\n");
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors, "");
    EXPECT_EQ(next.output, "42.5\n");
}

} // namespace
