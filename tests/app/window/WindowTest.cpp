// The game in a real window, on desktop GL and on GLES: its frames are drawn, saved as PNG
// and read back, and what a player must see is checked in the pixels.
#include "WindowFixture.h"

#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/outline/Outline.h"
#include "platform/render/PixelChecks.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Widget.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace rendertest {
namespace {

// Keeps the pictures of the two contexts apart: "menu" becomes "menu-gles" or "menu-desktop".
std::string name(const char* what, bool gles) {
    return std::string(what) + (gles ? "-gles" : "-desktop");
}

// Pixels of a strong red (the counter, the soda shelf, the awning) and of the pale floor.
size_t reddish(const render::Pixels& p) {
    size_t n = 0;
    // Four bytes a pixel. Red must lead both green and blue by more than 60: (200, 100, 90)
    // counts, (200, 150, 90) does not. The sums are done in int, so adding 60 to a byte cannot
    // wrap.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        n += p.rgba[i] > p.rgba[i + 1] + 60 && p.rgba[i] > p.rgba[i + 2] + 60 ? 1 : 0;
    return n;
}
size_t pale(const render::Pixels& p) {
    // Blue has the lower limit, so a slightly warm white such as (195, 195, 185) still counts.
    size_t n = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        n += p.rgba[i] > 190 && p.rgba[i + 1] > 190 && p.rgba[i + 2] > 180 ? 1 : 0;
    return n;
}

TEST_P(WindowFixture, ShopFloorShowsTheShopAndTheMission) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    play(90); // the mission text types itself out
    const render::Pixels pixels = shot(name("shop-floor", GetParam()));
    ASSERT_EQ(pixels.width, static_cast<int>(session_->framebufferWidth()));
    // The limits below are shares of the picture, so they follow the window's size: at 1280 × 720
    // they ask for more than 9,216 reddish and 46,080 pale pixels.
    const size_t total = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
    EXPECT_GT(distinctColours(pixels), 300u);
    EXPECT_GT(reddish(pixels), total / 100);
    EXPECT_GT(pale(pixels), total / 20);

    auto* manager = host_->world().findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Mission_panel);
    // The widget's rectangle is in layout units, not pixels, which is why the layout height is
    // passed along with it below.
    const auto* panel = manager->Mission_panel->getComponent<ui::Widget>();
    ASSERT_NE(panel, nullptr);
    // White letters on the dark panel.
    EXPECT_GT(brightPixelsIn(pixels, panel->screenRect(), render::kLayoutHeight, 200), 150u);
}

TEST_P(WindowFixture, LookedAtBadgeShowsItsOutline) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    eng::World& world = host_->world();
    eng::SceneObject* badge = world.find("Shop/PriceBadges/SodaPriceBadge2");
    eng::SceneObject* player = world.findWithTag("Player");
    eng::SceneObject* eye = world.findWithTag("MainCamera");
    ASSERT_TRUE(badge && player && eye);
    fpkit::placePlayer(*player, {-2.6f, 0.0f, 1.5f}, -90.0f);
    fpkit::lookAt(*player, *eye, badge->position());
    // Frames run after the player is placed and turned, and before the first shot; none run
    // between the two shots, so the outline is the only thing the test changes from one to the
    // other.
    play(2);
    auto* outline = badge->getComponent<outline::Outline>();
    ASSERT_NE(outline, nullptr);
    outline->color = ui::Color{1.0f, 0.2f, 1.0f, 1.0f}; // a colour nothing else in the shop has
    outline->setEnabled(false);
    const render::Pixels before = shot(name("badge-plain", GetParam()));
    outline->setEnabled(true);
    const render::Pixels after = shot(name("badge-outlined", GetParam()));
    // Subtracts the pixels that had this colour without the outline. The min keeps the unsigned
    // difference from wrapping: 900 after and 20 before give 880, while 10 after and 30 before
    // give 0.
    const size_t ring = countNear(after, outline->color, 40) -
                        std::min(countNear(after, outline->color, 40), countNear(before, outline->color, 40));
    EXPECT_GT(ring, 400u);
    EXPECT_GT(changedPixels(before, after, 40), 400u);
}

TEST_P(WindowFixture, MenuShowsItsWidgetsOverTheStreet) {
    openGame(GetParam(), scenes::kMenu);
    if (!session_) return;
    play(30);
    const render::Pixels pixels = shot(name("menu", GetParam()));
    EXPECT_GT(distinctColours(pixels), 300u);
    EXPECT_GT(pale(pixels), 1000u); // the title and the labels
}

// Every customer walking in the shop, 1280 × 720: draw calls stay within budget; the frame
// times are reported (not asserted: they depend on the machine).
TEST_P(WindowFixture, ShopWithEveryCustomerWalking) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    eng::World& world = host_->world();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    int walking = 0;
    // Each customer is switched on and set moving by hand, so the load does not depend on when the
    // game would send them in. The count makes an empty list fail instead of measuring an empty
    // shop.
    for (const eng::ObjectRef& customer : manager->Customers) {
        ASSERT_TRUE(customer);
        customer->setActive(true);
        auto* walker = customer->getComponent<MyCustomersWaypoints>();
        ASSERT_NE(walker, nullptr) << customer->name();
        walker->isMoving = true;
        ++walking;
    }
    EXPECT_GT(walking, 0);
    eng::SceneObject* player = world.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    fpkit::placePlayer(*player, {0.0f, 0.0f, 0.6f}, 0.0f);
    // Half a second of frames before measuring. It also answers ads, which the measured loop does
    // not do.
    play(30);
    std::vector<double> times, steps, draws, swaps;
    int worstCalls = 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int i = 0; i < 240; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // Called directly instead of through play(), so that the time taken covers the frame alone
        // and not the dismissing of ads.
        session_->frame(app::GameHost::kFixedFrame);
        // Counter ticks over ticks per second, times 1000, gives milliseconds: 8,000,000 ticks at
        // 1,000,000,000 a second are 8 ms.
        times.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency * 1000.0);
        // The budget is held against the worst frame, since an average would hide a single costly
        // one.
        worstCalls = std::max(worstCalls, session_->stats().drawCalls);
        steps.push_back(session_->times().step);
        draws.push_back(session_->times().draw);
        swaps.push_back(session_->times().swap);
    }
    // Each list is sorted by itself, so the medians of step, draw and swap may come from different
    // frames and need not add up to the median of the whole.
    for (auto* list : {&times, &steps, &draws, &swaps})
        std::sort(list->begin(), list->end());
    // With 240 samples this is index 120, the upper of the two middle values; the 90th percentile
    // below is index 216.
    const double median = times[times.size() / 2];
    std::printf("[ frames   ] median step %.2f ms, draw %.2f ms, swap %.2f ms\n", steps[steps.size() / 2],
                draws[draws.size() / 2], swaps[swaps.size() / 2]);
    std::printf("[ frames   ] %s %gx%g: median %.2f ms, 90th %.2f ms, draw calls %d (scene %d, widgets %d), "
                "meshes %d\n",
                GetParam() ? "gles" : "desktop", session_->framebufferWidth(), session_->framebufferHeight(),
                median, times[times.size() * 9 / 10], worstCalls, session_->stats().sceneDrawCalls,
                session_->stats().widgetDrawCalls, session_->stats().meshes);
    RecordProperty("median_ms", std::to_string(median));
    RecordProperty("draw_calls", worstCalls);
    EXPECT_LE(worstCalls, 150);
    shot(name("customers-walking", GetParam()));
}

// Runs each TEST_P of WindowFixture twice, with false for desktop GL and true for GLES. The suite
// is matched by its name across the whole program, so the tests in WindowLayoutTest.cpp, which has
// no instantiation of its own, run from this one when linked in. A second one there would run them
// all again.
INSTANTIATE_TEST_SUITE_P(Contexts, WindowFixture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Gles" : "Desktop";
                         });

} // namespace
} // namespace rendertest
