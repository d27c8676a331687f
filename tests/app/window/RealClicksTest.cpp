// The congratulations panel's Continue after the interstitial, clicked as a player clicks: real
// pointer events from the X server (xdotool), read by the window's own event loop.
#include "WindowFixture.h"

#include "ads/AdTableAccess.h"
#include "ads/AdmobManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/AdsOverlay.h"
#include "platform/ui/Widget.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace rendertest {

namespace {

// A click at a layout point (origin bottom left) through the X server, at the window's place.
bool clickAt(eng::Vec2 layoutPoint, eng::Vec2 layoutSize) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    const int px = x + static_cast<int>(layoutPoint.x / layoutSize.x * static_cast<float>(width));
    const int py = y + static_cast<int>((1.0f - layoutPoint.y / layoutSize.y) * static_cast<float>(height));
    const std::string command =
        "xdotool mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1 >/dev/null 2>&1";
    // NOLINTNEXTLINE(cert-env33-c): a fixed command with two numbers in it
    return std::system(command.c_str()) == 0;
}

// Its own suite, run in a process of its own: the simulated ad network readies a second
// interstitial late in a process that already had a game.
class RealClicks : public WindowFixture {};

} // namespace

TEST_P(RealClicks, ContinueTakesTheFirstClickAfterTheInterstitial) {
    // The X pointer is the display's: on a display other tests' windows share, a click may land
    // in one of theirs. CTest's real_clicks_in_xvfb gives the test an X server of its own.
    if (std::getenv("SUPERMARKET_OWN_DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X server of its own (ctest -R real_clicks_in_xvfb)";
    // NOLINTNEXTLINE(cert-env33-c): a fixed command
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    keepAds_ = true;
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    eng::World& world = host_->world();
    adsdk::Network& network = adsdk::Network::current();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    auto* ads = world.findComponent<AdmobManager>();
    ASSERT_TRUE(manager != nullptr && ads != nullptr);
    for (int i = 0; i < 3000 && !adReadyAt(ads->_interstitialAd, 0); ++i) {
        play(1);
        if (network.consentFormShowing()) network.answerConsentForm(true);
        SDL_Delay(1);
    }
    ASSERT_TRUE(adReadyAt(ads->_interstitialAd, 0));
    manager->Congrats_panel->setActive(true);
    adsdk::ScreenModel screen;
    for (int i = 0; i < 600 && !screen.fullScreenShown; ++i) {
        play(1);
        network.screen(screen);
    }
    ASSERT_TRUE(screen.fullScreenShown);
    const eng::Vec2 size = world.screenSize();
    ASSERT_TRUE(clickAt(render::layoutAds(screen, size).close.center(), size));
    for (int i = 0; i < 10 && screen.fullScreenShown; ++i) {
        SDL_Delay(20); // the X server's events reach the window's queue
        play(1);
        network.screen(screen);
    }
    ASSERT_FALSE(screen.fullScreenShown) << "the close button did not take the click";
    ASSERT_TRUE(manager->Congrats_panel->activeInHierarchy());

    auto* next = world.find("Canvas/Congrats_panel/Continue")->getComponent<ui::Widget>();
    ASSERT_TRUE(clickAt(next->screenRect().center(), size));
    for (int i = 0; i < 10 && manager->Congrats_panel->activeInHierarchy(); ++i) {
        SDL_Delay(20);
        play(1);
    }
    EXPECT_FALSE(manager->Congrats_panel->activeInHierarchy()) << "the first click on Continue did nothing";
    play(240);
    EXPECT_FALSE(manager->Congrats_panel->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(RealClicks, RealClicks, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("Desktop"); });

} // namespace rendertest
