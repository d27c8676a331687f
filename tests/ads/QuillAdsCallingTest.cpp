/*
 * Checks the facade's direct calls for banners, interstitials and rewarded ads, its life across
 * scene loads, and the app-open ad after one of its own ads. Each test builds a manager with a
 * chosen number of units per format, calls the facade, and compares the network's requests and
 * screen with the manager's state. A request, a finished load and a shown ad are separate steps,
 * so many tests check once right after the call and again after 1.1 s.
 */
#include "FacadeFixture.h"
#include "platform/engine/SceneObject.h"

#include <functional>

namespace {

using adsdk::AdFormat;
using adstest::FacadeWorld;

class Facade : public FacadeWorld {
protected:
    int rewards = 0;
    int failures = 0;
    QuillAdsCalling::Action reward = [this] { ++rewards; };
    QuillAdsCalling::Action failed = [this] { ++failures; };
    AdmobManager* lastManager = nullptr;
};

TEST_F(Facade, TheFirstFacadeStaysAcrossSceneLoadsAndLaterCopiesRemoveThemselves) {
    auto buildScene = [this](bool testMode) {
        // The flag is captured by value because the builder runs later, at loadSceneNow, when
        // buildScene's parameter is gone.
        return [this, testMode](eng::World& w) {
            eng::SceneObject& managerObject = w.createObject("Manager");
            auto& m = managerObject.addComponent<AdmobManager>();
            eng::SceneObject& facadeObject = w.createObject("Facade");
            auto& f = facadeObject.addComponent<QuillAdsCalling>();
            f.TestMode = testMode;
            f._admobManager = eng::Ref<AdmobManager>(&m);
            lastManager = &m;
        };
    };
    world->registerScene(1, buildScene(false));
    world->registerScene(2, buildScene(true));
    world->loadSceneNow(1);
    // The address is kept to show that the second load leaves the same facade in place, not merely
    // one of the same type.
    QuillAdsCalling* first = QuillAdsCalling::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(lastManager->_TestMode); // copied in the creation step
    frame();
    world->loadSceneNow(2);
    frame();
    EXPECT_EQ(QuillAdsCalling::Instance.get(), first);
    EXPECT_NE(world->find("Facade"), nullptr);
    EXPECT_EQ(world->findComponent<QuillAdsCalling>(), first); // the copy is gone
    // The second scene's facade had TestMode on and the first had it off, so this value can only
    // have come from the copy before it went.
    EXPECT_TRUE(lastManager->_TestMode);                       // after setting its scene's manager
    // The network is detached before the world goes, in the same order as in the fixture's
    // destructor. Instance must then be empty, not left pointing at the destroyed facade.
    network.detach();
    world.reset();
    EXPECT_FALSE(QuillAdsCalling::Instance);
}

TEST_F(Facade, StartHidesTheOverlayAndKeepsTheScreenAwakeUntilQuit) {
    makeFacade();
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(device.screenSleepTimeout(), device::kSleepNever);
    world->quit();
    EXPECT_EQ(device.screenSleepTimeout(), device::kSleepSystemSetting);
}

TEST_F(Facade, BannerPlacementsUseTheirSlots) {
    // Three units give three slots: the top banner uses 0, the rectangle uses 1, and slot 2 is
    // shown through the manager.
    makeFacade([](AdmobManager& m) { units(m, 3, 0, 0, 0); });
    facade->ShowBannerTop();
    facade->ShowRectangleBottomLeft();
    manager->Show_BannerAd(2);
    run(1.1);
    ASSERT_EQ(visibleBanners(), 3u);
    facade->HideBannerTop(); // slot 2, not the top banner's slot 0
    EXPECT_EQ(manager->_bannerShowing, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(visibleBanners(), 2u);
    facade->HideRectangleBottomLeft();
    EXPECT_EQ(manager->_bannerShowing, (std::vector<bool>{true, false, false}));
    // The adaptive calls work on slot 0, the same one as ShowBannerTop, so the hide that follows
    // clears the last visible banner.
    facade->ShowAdaptive_Top();
    facade->HideAdaptive_Top();
    EXPECT_EQ(manager->_bannerShowing, (std::vector<bool>{false, false, false}));
    facade->ShowBannerTop();
    facade->ShowRectangleBottomLeft();
    facade->HideAllBanners();
    EXPECT_EQ(manager->_bannerShowing, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(visibleBanners(), 0u);
    // One request per slot in the whole test: hiding a banner and showing it again reuses what was
    // loaded.
    EXPECT_EQ(requestCount(AdFormat::Banner), 3u);
}

TEST_F(Facade, AShowWhileStillLoadingIsLeftToTheLoadedEvent) {
    makeFacade([](AdmobManager& m) { units(m, 1, 0, 0, 0); });
    facade->ShowBannerTop();
    facade->HideAdaptive_Top();
    // The show, hide and show all fall within the one second of loading. The last call wins and no
    // second request is made.
    facade->ShowBannerTop();
    run(1.1);
    EXPECT_EQ(visibleBanners(), 1u);
    EXPECT_EQ(requestCount(AdFormat::Banner), 1u);
    facade->DestroyBanner_Admob(0);
    // With one unit only slot 0 exists; an index past the end or below zero is accepted and
    // changes nothing.
    facade->DestroyBanner_Admob(7);
    facade->HideBanner_Admob(-1);
    EXPECT_EQ(visibleBanners(), 0u);
    EXPECT_FALSE(manager->_bannerViews[0]);
}

// The shop's game manager asks for the top banner in its start step, which may run before the
// ads manager's: the request waits for the tables; a hide asked for after it still wins.
TEST_F(Facade, ABannerAskedForBeforeTheTablesExistIsServedOnceTheyDo) {
    struct Case {
        const char* name;
        std::function<void(QuillAdsCalling&)> early;
        // Serves as both the banners visible and the requests made: an early show that is hidden
        // again must not even reach the network.
        size_t visible;
    };
    const Case cases[] = {
        {"shown", [](QuillAdsCalling& f) { f.ShowBannerTop(); }, 1},
        {"shown twice",
         [](QuillAdsCalling& f) {
             f.ShowBannerTop();
             f.ShowAdaptive_Top();
         },
         1},
        {"shown, then hidden",
         [](QuillAdsCalling& f) {
             f.ShowBannerTop();
             f.HideAdaptive_Top();
         },
         0},
        {"hidden", [](QuillAdsCalling& f) { f.HideAllBanners(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting over as a new process keeps one case's class-wide state from reaching the next.
        newWorld(true);
        // The network object lives on through all cases and its requests add up, so each case
        // counts from here.
        const size_t requestsBefore = requestCount(AdFormat::Banner);
        makeFacade([](AdmobManager& m) { units(m, 2, 0, 0, 0); },
                   [&](QuillAdsCalling& f) {
                       // This callback runs inside the build, before the first frame, which is
                       // what makes the call an early one.
                       ASSERT_FALSE(f._admobManager->tablesBuilt());
                       c.early(f);
                   });
        run(1.1);
        EXPECT_EQ(visibleBanners(), c.visible);
        EXPECT_EQ(requestCount(AdFormat::Banner) - requestsBefore, c.visible);
    }
}

TEST_F(Facade, BannerCallsWithoutBannerUnitsDoNothing) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    facade->ShowBannerTop();
    facade->HideAllBanners();
    facade->ShowRectangleBottomLeft();
    run(1.1);
    // Not even a hidden banner view may be created.
    EXPECT_EQ(network.bannerViewCount(), 0u);
}

TEST_F(Facade, AnInterstitialThatIsNotReadyIsOnlyRequested) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    facade->ShowInterstitialAd_Admob();
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 1u);
    EXPECT_TRUE(manager->canShowAppOpen);
    // The load finishes here, but the earlier call is not remembered: the ad appears only when the
    // facade is asked again.
    run(1.1);
    EXPECT_FALSE(network.fullScreenAdShowing());
    facade->ShowInterstitialAd_Admob();
    EXPECT_TRUE(fullScreen(AdFormat::Interstitial));
    EXPECT_FALSE(manager->canShowAppOpen);
}

TEST_F(Facade, RewardedFallsBackToTheRewardedInterstitial) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 1); });
    // Only the rewarded interstitial is loaded, so the facade finds no rewarded ad and has to fall
    // back.
    manager->RequestAndLoadRewarded_InterstitalAd(0);
    run(1.1);
    facade->ShowRewardedAd_Admob(reward);
    ASSERT_TRUE(fullScreen(AdFormat::RewardedInterstitial));
    // While showing the fallback, the facade also asks for the missing rewarded ad. When neither
    // kind is ready, it asks only for the rewarded interstitial.
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 1u);
    EXPECT_FALSE(manager->canShowAppOpen);
    network.earnReward();
    frame();
    EXPECT_EQ(rewards, 1);
}

TEST_F(Facade, RewardedPrefersTheRewardedAd) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 1); });
    manager->RequestAndLoadRewardedAd(0);
    manager->RequestAndLoadRewarded_InterstitalAd(0);
    run(1.1);
    facade->ShowRewardedAd_Admob(reward, failed);
    EXPECT_TRUE(fullScreen(AdFormat::Rewarded));
    EXPECT_EQ(failures, 0);
}

TEST_F(Facade, NoReadyRewardOfEitherKindFailsAtOnceAndAsksForARewardedInterstitial) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 1); });
    facade->ShowRewardedAd_Admob(reward, failed);
    // No frame has been stepped: the failure callback runs inside the call.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 1u);
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 0u);
    EXPECT_TRUE(manager->canShowAppOpen);
    facade->ShowRewardedAd_Admob(reward); // no failure callback to call
    EXPECT_EQ(failures, 1);
}

TEST_F(Facade, CallsForFormatsWithoutUnitsCallNothing) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 0, 0); });
    facade->ShowRewardedAd_Admob(reward, failed);
    facade->ShowRewardedInterstitialAd_Admob(reward, failed);
    facade->ShowRewardedAd_Loading_Admob(reward, failed);
    facade->ShowInterstitialAd_Loading_Admob();
    facade->ShowInterstitialAd_Admob();
    // Longer than the five-second countdown, so one started by the loading calls would have ended
    // and shown its effects.
    run(6.0);
    // Having no units is not reported as a failure; neither callback runs.
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(network.requests().empty());
}

TEST_F(Facade, RewardedInterstitialOnItsOwn) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 0, 1); });
    facade->ShowRewardedInterstitialAd_Admob(reward, failed);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 1u);
    run(1.1);
    facade->ShowRewardedInterstitialAd_Admob(reward);
    EXPECT_TRUE(fullScreen(AdFormat::RewardedInterstitial));
    EXPECT_FALSE(manager->canShowAppOpen);
    // Rewarded calls with no rewarded units do nothing, even with a rewarded interstitial.
    network.closeFullScreenAd();
    facade->ShowRewardedAd_Admob(reward, failed);
    // Still the one failure from the first call of this test.
    EXPECT_EQ(failures, 1);
}

TEST_F(Facade, TestBindingsRunByName) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 1); });
    // The methods are found by their names as text, so renaming one breaks these bindings without
    // a compile error.
    EXPECT_TRUE(world->sendMessage(facade->object(), "Test_ShowReward"));
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 1u);
    EXPECT_TRUE(world->sendMessage(facade->object(), "Test_ShowRewardInter"));
    EXPECT_TRUE(world->sendMessage(facade->object(), "Test_ShowRewardLoading"));
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0.0f);
    run(5.1);
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

// --- the app-open ad after the facade's own full-screen ad --------------------------------

class FacadeAppOpen : public Facade {
protected:
    FacadeAppOpen() : Facade() {
        // The base fixture's network never completes initialisation. Replacing its settings before
        // makeFacade lets the manager initialise and preload, so the test below finds both ads
        // ready without requesting them.
        auto config = adstest::quickNetwork(0.5);
        network.configure(config);
    }
};

TEST_F(FacadeAppOpen, NoAppOpenAdAfterOurInterstitialButOneOnTheNextForeground) {
    makeFacade([](AdmobManager& m) {
        units(m, 0, 1, 0, 0);
        m.showFirstOpen = true;
    });
    run(1.0);
    ASSERT_TRUE(adIsReady(manager->_interstitialAd[0]));
    ASSERT_TRUE(adIsReady(manager->_appOpenAd));
    facade->ShowInterstitialAd_Admob();
    ASSERT_TRUE(fullScreen(AdFormat::Interstitial));
    frame();
    network.closeFullScreenAd(); // back to the game: the platform says foreground
    // The foreground event that comes with the close must not bring up the app-open ad. By the end
    // of this run the manager permits one again, so the next real return from the background shows
    // it.
    run(0.1);
    EXPECT_FALSE(network.fullScreenAdShowing());
    EXPECT_TRUE(manager->canShowAppOpen);
    network.enterBackground();
    network.enterForeground();
    frame();
    EXPECT_TRUE(fullScreen(AdFormat::AppOpen));
}

} // namespace
