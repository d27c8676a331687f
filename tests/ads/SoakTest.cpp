/*
 * Plays 120 simulated seconds of random use against the ad facade and its manager, on a simulated
 * ad network that answers late and sometimes fails. buildScene wires one small scene by hand, and
 * the test registers it twice, as scenes 1 and 2. Each tick lets time pass, performs one random
 * action and then checks what must hold whatever came before. The whole run is repeated for three
 * fill rates, and totals gathered over the ticks are checked at the end.
 */
#include "AdsFixture.h"

#include "ads/AdEventController.h"
#include "ads/InterAds.h"
#include "ads/RewardedCounter.h"
#include "platform/engine/SceneObject.h"

#include <random>

namespace {

using adsdk::AdFormat;

// Two scenes that both carry the ads object (the second one's copy removes itself), a panel
// with the rectangle banner, an interstitial trigger and a reward counter.
void buildScene(eng::World& world, bool shop) {
    eng::SceneObject& ads = world.createObject("Ads");
    auto& controller = ads.addComponent<ConsentController>();
    auto& manager = ads.addComponent<AdmobManager>();
    // The components are linked by hand: the manager points at the consent controller, and below
    // the facade points at the manager.
    manager._consentController = eng::Ref<ConsentController>(&controller);
    adstest::addUnits(manager, 3, 2, 1, 1);
    manager._BannerAdUnit[0].adSize = BannerAdSize::adaptiveSize;
    manager._BannerAdUnit[1].adSize = BannerAdSize::MediumRectangle;
    auto& facade = ads.addComponent<QuillAdsCalling>();
    facade._admobManager = eng::Ref<AdmobManager>(&manager);
    eng::SceneObject& canvas = world.createObject("Canvas", &ads);
    eng::SceneObject& panel = world.createObject("Timer_Panel", &canvas);
    facade._LoadingAdStuff.Canvas = &canvas;
    facade._LoadingAdStuff._Timer_Panel = &panel;
    facade._LoadingAdStuff._CountdownDisplay = eng::Ref<ui::TextLabel>(&panel.addComponent<ui::TextLabel>());

    eng::SceneObject& rectPanel = world.createObject("RectPanel");
    auto& events = rectPanel.addComponent<AdEventController>();
    events.onEnableEvent.addPersistent<&AdEventController::Show_MrectBanner_BottomLeft>(&rectPanel);
    events.onDisableEvent.addPersistent<&AdEventController::Hide_MrectBanner_BottomLeft>(&rectPanel);

    eng::SceneObject& congratulations = world.createObject("Congratulations");
    congratulations.addComponent<InterAds>();
    // Scene 2 starts with the interstitial trigger active and scene 1 with it inactive; case 14 of
    // the test flips it later.
    congratulations.setActive(shop);

    eng::SceneObject& counterObject = world.createObject("Counter");
    auto& counter = counterObject.addComponent<RewardedCounter>();
    counter.countKey = "RewardCount";
    counter._TotalCount = 3;
}

class Soak : public adstest::AdsWorld, public ::testing::WithParamInterface<double> {};

TEST_P(Soak, RandomLoadsSceneChangesAndUserActionsStaySafe) {
    adsdk::NetworkConfig config;
    config.seed = 11;
    config.minLatency = 0.0;
    // A latency of up to 10 s spans as many as 40 ticks, so actions and scene changes also fall
    // between a request and its answer.
    config.maxLatency = 10.0;
    config.fillRate = GetParam();
    config.failureKinds = {adsdk::LoadErrorKind::NoFill, adsdk::LoadErrorKind::Network};
    config.showFailureRate = 0.2;
    config.initLatency = 0.5;
    config.consentLatency = 0.3;
    network.configure(config);

    world->registerScene(1, [](eng::World& w) { buildScene(w, false); });
    world->registerScene(2, [](eng::World& w) { buildScene(w, true); });
    world->loadSceneNow(1);

    // The seed is fixed, as is the network's, so a failing run can be repeated with the same
    // standard library.
    std::mt19937 rng(5);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int ticksWithAdUp = 0;
    for (int tick = 0; tick < 480; ++tick) { // 120 s, an action every quarter second
        run(0.25);
        // Counted before this tick's action, so an ad that an action brings up is seen on the next
        // tick at the earliest.
        ticksWithAdUp += network.fullScreenAdShowing() ? 1 : 0;
        // Fetched again on every tick, because the action before it may have changed the scene.
        QuillAdsCalling* facade = QuillAdsCalling::Instance.get();
        ASSERT_NE(facade, nullptr);
        switch (pick(16)) {
        case 0:
            world->loadScene(1 + pick(2));
            break;
        case 1:
            facade->ShowBannerTop();
            break;
        case 2:
            facade->HideAllBanners();
            break;
        case 3:
            facade->ShowInterstitialAd_Admob();
            break;
        case 4:
            facade->ShowInterstitialAd_Loading_Admob();
            break;
        case 5:
            facade->ShowRewardedAd_Admob([] {}, [] {});
            break;
        case 6:
            facade->ShowRewardedAd_Loading_Admob([] {});
            break;
        case 7:
            facade->ShowRewardedInterstitialAd_Admob([] {}, [] {});
            break;
        case 8:
            // Cases 8 to 11 act on the network instead of the facade, and they come at random, so
            // a close or a reward may arrive with no ad up.
            network.closeFullScreenAd();
            break;
        case 9:
            network.earnReward();
            break;
        case 10:
            network.enterBackground();
            break;
        case 11:
            network.enterForeground();
            break;
        case 12:
            facade->DestroyBanner_Admob(pick(3));
            break;
        case 13:
            // Toggling the panel exercises the show and hide handlers that buildScene bound to its
            // events.
            if (eng::SceneObject* panel = world->find("RectPanel")) panel->setActive(!panel->activeSelf());
            break;
        case 14:
            if (eng::SceneObject* trigger = world->find("Congratulations"))
                trigger->setActive(!trigger->activeSelf());
            break;
        case 15:
            if (auto* counter = world->findComponent<RewardedCounter>()) counter->Rewarded();
            break;
        }
        AdmobManager* manager = facade->_admobManager.get();
        ASSERT_NE(manager, nullptr);
        // The lists stay parallel to their unit lists, even after case 12 has destroyed a banner.
        EXPECT_EQ(manager->_bannerViews.size(), manager->_BannerAdUnit.size());
        EXPECT_EQ(manager->_interstitialAd.size(), manager->_InterstitialAdUnit.size());
        EXPECT_LE(network.bannerViewCount(), 3u);
    }
    // One manager for the whole run, initialised once, whatever the scene changes.
    EXPECT_LE(network.initializeCalls(), 1);
    // One action in 16 loads a scene, about 30 in 480 ticks, so more than 10 shows that scenes
    // really changed.
    EXPECT_GT(world->scenesLoaded(), 10u);
    EXPECT_GT(network.requests(AdFormat::Interstitial).size(), 0u);
    if (GetParam() == 0.0) {
        EXPECT_EQ(ticksWithAdUp, 0);
    }
    if (GetParam() == 1.0) {
        EXPECT_GT(ticksWithAdUp, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FillRates, Soak, ::testing::Values(0.0, 0.5, 1.0));

} // namespace
