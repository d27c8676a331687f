/*
 * Opens the game in a real window for a test, steps it and reads the drawn picture back. openGame
 * comes first: it makes the host, then the session that works on it, and a skip leaves session_
 * null, which callers check before going on. Stepping and taking shots both clear away ads, unless
 * keepAds_ is set.
 */
#include "WindowFixture.h"

#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "platform/render/PixelChecks.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "scenes/ShopScene.h"

#include <cstdlib>
#include <filesystem>

namespace rendertest {

void WindowFixture::openGame(bool gles, int scene) {
    // Without a display SDL may still find an off-screen driver, whose GL stack is not the
    // one under test and leaks inside the driver; window_in_xvfb runs these under Xvfb.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (window_in_xvfb runs these tests under Xvfb)";
    options_.gles = gles;
    options_.dataDir = (dir_.path() / "data").string();
    options_.scene = scene;
    host_ = std::make_unique<app::GameHost>(options_);
    session_ = std::make_unique<app::WindowedSession>(*host_, options_);
    std::string error;
    if (!session_->open(error)) {
        // GTEST_SKIP returns from this function only, so the null session_ is what tells the test
        // body to stop.
        session_.reset();
        GTEST_SKIP() << "no window: " << error;
    }
    // Registered before the load, so that the scene loaded next is built by these builders.
    useDressedScenes();
    host_->world().loadSceneNow(scene);
}

void WindowFixture::useDressedScenes() {
    eng::World& world = host_->world();
    world.registerScene(scenes::kShop, [](eng::World& w) { scenes::buildShopScene(w); });
    world.registerScene(scenes::kMenu, [](eng::World& w) { scenes::buildMenuScene(w); });
}

void WindowFixture::play(int frames) {
    for (int i = 0; i < frames && session_; ++i) {
        session_->frame(app::GameHost::kFixedFrame);
        if (!keepAds_) dismissAds();
    }
}

void WindowFixture::dismissAds() {
    adsdk::Network& ads = adsdk::Network::current();
    if (ads.consentFormShowing()) ads.answerConsentForm(true);
    if (ads.fullScreenAdShowing()) ads.closeFullScreenAd();
}

render::Pixels WindowFixture::shot(const std::string& name) {
    // Needed here too: a test may step session_->frame() itself, which dismisses nothing.
    if (!keepAds_) dismissAds();
    const std::filesystem::path path = dir_.path() / (name + ".png");
    std::string error;
    // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(session_->saveScreenshot(path.string(), error)) << error;
    return readShot(path);
}

} // namespace rendertest
