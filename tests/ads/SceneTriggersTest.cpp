/*
 * Checks small components that scenes place on their objects: a delayed interstitial, a pair of
 * enable and disable event lists that control a banner, and a counter of rewarded views. The first
 * two reach the ads through the facade's shared Instance, so their fixture builds a facade up
 * front, and some tests destroy it to see them cope. The counter works with the settings store,
 * labels and sounds alone, so its fixture uses the plain ads world.
 */
#include "FacadeFixture.h"

#include "ads/AdEventController.h"
#include "ads/InterAds.h"
#include "ads/RewardedCounter.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/SceneObject.h"

namespace {

using adsdk::AdFormat;

class SceneTriggers : public adstest::FacadeWorld {
protected:
    SceneTriggers() {
        // Two banner units are needed because the rectangle banner uses slot 1.
        makeFacade([](AdmobManager& m) { units(m, 2, 1, 0, 0); });
    }
    template <class T> T& addOn(const char* name, bool active = true) {
        T* added = nullptr;
        world->build([&] {
            eng::SceneObject& object = world->createObject(name);
            // The active state is set before the component is added, so a test can create it
            // inactive, fill in its event lists, and then activate it.
            object.setActive(active);
            added = &object.addComponent<T>();
        });
        return *added;
    }
};

// --- InterAds -------------------------------------------------------------------------------

TEST_F(SceneTriggers, InterAdsAsksForAnInterstitialAfterTwoPointThreeSeconds) {
    addOn<InterAds>("Congratulations");
    // 2.25 s is just short of the 2.3 s delay; the next 0.1 s takes the total to 2.35 s.
    run(2.25);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 0u);
    run(0.1);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 1u); // none ready: the facade asks for one
}

TEST_F(SceneTriggers, InterAdsHiddenBeforeTheDelayAsksForNothing) {
    auto& trigger = addOn<InterAds>("Congratulations");
    run(2.0);
    // Deactivating the object drops the pending request, as the three seconds that follow show.
    trigger.object().setActive(false);
    run(3.0);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 0u);
    // Shown again, it waits the whole delay again.
    trigger.object().setActive(true);
    // Had the first two seconds counted, the delay would have run out 0.3 s into this run.
    run(2.0);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 0u);
    // Disabling the component alone, with its object still active, also cancels the wait: three
    // seconds after being shown again, nothing has been asked for.
    trigger.setEnabled(false);
    run(1.0);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 0u);
}

TEST_F(SceneTriggers, InterAdsWaitsWhileTheGameIsPaused) {
    // The ad is loaded beforehand, so the trigger's effect is visible as an ad on screen and not
    // just a request.
    manager->RequestAndLoadInterstitialAd(0);
    run(1.1);
    addOn<InterAds>("Congratulations");
    world->setTimeScale(0.0f);
    // The delay counts scaled time, unlike the facade's countdown, so five paused seconds use up
    // none of the 2.3 s.
    run(5.0);
    EXPECT_FALSE(network.fullScreenAdShowing());
    world->setTimeScale(1.0f);
    run(2.4);
    EXPECT_TRUE(fullScreen(AdFormat::Interstitial));
}

TEST_F(SceneTriggers, InterAdsWithoutAFacadeDoesNothing) {
    // The manager and the consent controller sit on the same object and go with it. The frame that
    // follows comes before the check that Instance is empty.
    world->destroy(&facade->object());
    frame();
    ASSERT_FALSE(QuillAdsCalling::Instance);
    addOn<InterAds>("Congratulations");
    run(3.0);
    EXPECT_TRUE(network.requests().empty());
}

// --- AdEventController ----------------------------------------------------------------------

TEST_F(SceneTriggers, AdEventControllerRunsItsListsAndShowsTheRectangle) {
    auto& controller = addOn<AdEventController>("Panel", false);
    // Each listener targets the controller's own object, so activating the object shows the
    // rectangle and deactivating it hides it.
    controller.onEnableEvent.addPersistent<&AdEventController::Show_MrectBanner_BottomLeft>(
        &controller.object());
    controller.onDisableEvent.addPersistent<&AdEventController::Hide_MrectBanner_BottomLeft>(
        &controller.object());
    controller.object().setActive(true);
    // The slot is marked as showing at once, while the banner itself becomes visible only after
    // its load.
    EXPECT_TRUE(manager->_bannerShowing[1]);
    EXPECT_TRUE(log.contains("Show_MrectBanner_BottomLeft"));
    run(1.1);
    EXPECT_EQ(visibleBanners(), 1u);
    controller.object().setActive(false);
    EXPECT_FALSE(manager->_bannerShowing[1]);
    EXPECT_TRUE(log.contains("Hide_MrectBanner_BottomLeft"));
    EXPECT_EQ(visibleBanners(), 0u);
}

TEST_F(SceneTriggers, TheSimpleBannerOperationsOnlyWriteTheirNames) {
    auto& controller = addOn<AdEventController>("Panel");
    const char* names[] = {"Show_SimpleBanner_Top",      "Show_SimpleBanner_TopRight",
                           "Show_SimpleBanner_TopLeft",  "Hide_SimpleBanner_Top",
                           "Hide_SimpleBanner_TopRight", "Hide_SimpleBanner_TopLeft"};
    for (const char* name : names) {
        log.lines.clear();
        EXPECT_TRUE(world->sendMessage(controller.object(), name));
        // The whole log is compared, so a second line from anywhere would fail the test.
        EXPECT_EQ(log.lines, std::vector<std::string>{name});
    }
    run(1.1);
    // A facade and banner units are present, so nothing but the operations themselves keeps
    // banners from appearing.
    EXPECT_EQ(network.bannerViewCount(), 0u);
}

TEST_F(SceneTriggers, TheRectangleOperationsWithoutAFacadeOnlyLog) {
    world->destroy(&facade->object());
    frame();
    auto& controller = addOn<AdEventController>("Panel");
    log.lines.clear();
    controller.Show_MrectBanner_BottomLeft();
    controller.Hide_MrectBanner_BottomLeft();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Show_MrectBanner_BottomLeft", "Hide_MrectBanner_BottomLeft"}));
}

// --- RewardedCounter ------------------------------------------------------------------------

class Counter : public adstest::AdsWorld {
protected:
    Counter() { world->setService<audio::AudioBackend>(&audioBackend); }
    // The backend is a member of this class and is destroyed before the base destructor takes down
    // the world. Clearing the service here keeps the world from holding a pointer to a dead
    // object.
    ~Counter() override { world->setService<audio::AudioBackend>(nullptr); }

    RewardedCounter& makeCounter(int stored, int goal, bool withSource = true, bool active = true) {
        // A negative value leaves the key unset, as on a first run. The store is written before
        // the build so that the counter finds the value when it becomes active.
        if (stored >= 0) settings::store().setInt("RewardCount_Shop", stored);
        world->build([&] {
            eng::SceneObject& object = world->createObject("Counter");
            object.setActive(active);
            if (withSource) object.addComponent<audio::AudioSource>();
            eng::SceneObject& watched = world->createObject("Watched", &object);
            eng::SceneObject& total = world->createObject("Total", &object);
            counter = &object.addComponent<RewardedCounter>();
            counter->countKey = "RewardCount_Shop";
            counter->_TotalCount = goal;
            counter->_WatchedCountText = eng::Ref<ui::TextLabel>(&watched.addComponent<ui::TextLabel>());
            counter->_TotalCountText = eng::Ref<ui::TextLabel>(&total.addComponent<ui::TextLabel>());
            counter->_RewardSound = audio::AudioClip::make("reward", 1.0f);
            counter->_CounterSound = audio::AudioClip::make("tick", 0.2f);
            counter->_OnRewarded.addListener([this] { ++goalsReached; });
        });
        return *counter;
    }
    std::string watchedText() const { return counter->_WatchedCountText->text; }

    audio::RecordingAudioBackend audioBackend;
    RewardedCounter* counter = nullptr;
    int goalsReached = 0;
};

TEST_F(Counter, ShowsTheStoredCountAndTheGoal) {
    makeCounter(-1, 3);
    EXPECT_EQ(counter->watchCount(), 0);
    EXPECT_EQ(watchedText(), "0");
    EXPECT_EQ(counter->_TotalCountText->text, "3");
    EXPECT_TRUE(counter->object().activeSelf());
}

TEST_F(Counter, ReachingTheGoalStoresPlaysAndRunsTheReward) {
    // Two views are stored and the goal is three, so a single Rewarded call reaches it.
    makeCounter(2, 3);
    counter->Rewarded();
    EXPECT_EQ(settings::store().getInt("RewardCount_Shop"), 3);
    EXPECT_EQ(watchedText(), "3");
    EXPECT_EQ(audioBackend.count(audio::AudioEventKind::OneShot, "reward"), 1u);
    // The two sounds exclude each other: the reward sound replaces the tick at the goal.
    EXPECT_EQ(audioBackend.count(audio::AudioEventKind::OneShot, "tick"), 0u);
    EXPECT_EQ(goalsReached, 1);
    // The next time it becomes active it hides itself, children included.
    counter->object().setActive(false);
    counter->object().setActive(true);
    EXPECT_FALSE(counter->object().activeSelf());
    EXPECT_FALSE(counter->_WatchedCountText->object().activeInHierarchy());
}

TEST_F(Counter, BelowTheGoalItTicks) {
    makeCounter(0, 3);
    counter->Rewarded();
    EXPECT_EQ(audioBackend.count(audio::AudioEventKind::OneShot, "tick"), 1u);
    EXPECT_EQ(goalsReached, 0);
    EXPECT_EQ(settings::store().getInt("RewardCount_Shop"), 1);
}

TEST_F(Counter, AlreadyAtTheGoalItHidesAsSoonAsItIsActive) {
    // Built inactive, so the check against the goal happens at the activation below.
    makeCounter(3, 3, true, false);
    counter->object().setActive(true);
    EXPECT_FALSE(counter->object().activeSelf());
    EXPECT_FALSE(counter->_TotalCountText->object().activeInHierarchy());
    // The labels are filled in even though the counter hides itself in the same step.
    EXPECT_EQ(watchedText(), "3");
}

TEST_F(Counter, WithoutAnAudioSourceItSaysSoBelowTheGoalAndStaysQuietAtIt) {
    // With a goal of 2, the first call makes the count 1 and logs the missing source; the second
    // reaches 2, logs nothing and still runs the reward listeners.
    makeCounter(0, 2, false);
    counter->Rewarded();
    EXPECT_TRUE(log.contains("AudioSource  is Empty"));
    log.lines.clear();
    counter->Rewarded();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(goalsReached, 1);
    EXPECT_TRUE(audioBackend.events().empty());
}

TEST_F(Counter, DestroyitHidesAndShowRewardedDoesNothing) {
    makeCounter(0, 3);
    // The message is accepted, so the method exists, but the count stays at 0.
    EXPECT_TRUE(world->sendMessage(counter->object(), "ShowRewarded"));
    EXPECT_EQ(counter->watchCount(), 0);
    EXPECT_TRUE(world->sendMessage(counter->object(), "Destroyit"));
    // The object is only deactivated and can still be queried afterwards.
    EXPECT_FALSE(counter->object().activeSelf());
}

} // namespace
