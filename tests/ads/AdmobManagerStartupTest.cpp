/*
 * Runs an AdmobManager against a simulated ad network and checks what its start-up builds,
 * requests and skips. A test first sets the stored consent, device memory or network behaviour it
 * needs, then makes the manager with a lambda that edits its fields, and only then steps time with
 * frame() or run(). Results are read from the network's records, the log and the manager's own
 * tables. The initialisation state is static, so it can outlast a manager: newWorld(false) moves
 * to a new world within the same process, while newWorld(true) stands for a fresh run.
 */
#include "AdsFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"

namespace {

using adsdk::AdFormat;
using adstest::AdsWorld;

// Bounds each stepUntil below; the ASSERT_TRUE around the call ends the test if the condition has
// not come true by then.
constexpr double kWaitLimit = 30.0; // seconds

class ManagerStartup : public AdsWorld {};

TEST_F(ManagerStartup, AsksForMainThreadEventsAndBuildsEveryTableFromTheRecords) {
    makeManager([](AdmobManager& m) {
        // The four counts are banner, interstitial, rewarded and rewarded interstitial units, so
        // 3, 2, 1, 0 must give tables of those sizes, the last one empty.
        units(m, 3, 2, 1, 0);
        m._TestMode = false;
        // The spaces and the tab are deliberate: the ids must come out trimmed. Test mode is off
        // because it would replace these ids with the network's own test units.
        m._BannerAdUnit[1].ANDROID = "  banner-unit-1 \t";
        m._AppOpenAdUnit.ANDROID = " app-open ";
    });
    frame();
    EXPECT_TRUE(network.raisesEventsOnMainThread());
    EXPECT_TRUE(network.iosAppPauseOnBackground());
    EXPECT_EQ(manager->bannerAdIds(), (std::vector<std::string>{"banner-0", "banner-unit-1", "banner-2"}));
    EXPECT_EQ(manager->_bannerViews.size(), 3u);
    EXPECT_EQ(manager->_bannerLoaded, std::vector<bool>(3, false));
    EXPECT_EQ(manager->_bannerShowing, std::vector<bool>(3, false));
    EXPECT_EQ(manager->_bannerShowingForAppOpen, std::vector<bool>(3, false));
    EXPECT_EQ(manager->interstitialAdIds(), (std::vector<std::string>{"inter-0", "inter-1"}));
    EXPECT_EQ(manager->_interstitialAd.size(), 2u);
    EXPECT_EQ(manager->_rewardedAd.size(), 1u);
    EXPECT_TRUE(manager->_rewardedIntertitialAd.empty());
    EXPECT_EQ(manager->appOpenAdId(), "app-open");
}

TEST_F(ManagerStartup, TestModeGivesEveryUnitOfAFormatTheNetworksTestUnit) {
    makeManager([](AdmobManager& m) { units(m, 2, 3, 2, 1); });
    frame();
    const std::string banner(adsdk::testAdUnitId(AdFormat::Banner));
    const std::string inter(adsdk::testAdUnitId(AdFormat::Interstitial));
    // Test mode replaces the ids but keeps the number of units, so two banner records give the
    // same test id twice.
    EXPECT_EQ(manager->bannerAdIds(), (std::vector<std::string>{banner, banner}));
    EXPECT_EQ(manager->interstitialAdIds(), (std::vector<std::string>{inter, inter, inter}));
    EXPECT_EQ(manager->rewardedAdIds().size(), 2u);
    EXPECT_EQ(manager->rewardedInterstitialAdIds(),
              std::vector<std::string>{std::string(adsdk::testAdUnitId(AdFormat::RewardedInterstitial))});
    EXPECT_EQ(manager->appOpenAdId(), adsdk::testAdUnitId(AdFormat::AppOpen));
    // Switching test mode off later changes nothing.
    manager->_TestMode = false;
    run(1.0);
    EXPECT_EQ(network.requests(AdFormat::Interstitial)[0].adUnitId, inter);
}

TEST_F(ManagerStartup, LowMemoryRule) {
    struct Case {
        bool stopOnLowEnd;
        int thresholdGB;
        int deviceMB;
        bool lowRam;
    };
    // The limit is the threshold times 1024, and only a device strictly below it counts as low:
    // with 2 GB, 2047 MB is low and 2048 MB is not. The last row has just 100 MB but switches the
    // rule off.
    const Case cases[] = {
        {true, 2, 2047, true},  {true, 2, 2048, false}, {true, 1, 1023, true},
        {true, 1, 1024, false}, {false, 2, 100, false},
    };
    for (const Case& c : cases) {
        newWorld(true);
        log.lines.clear();
        // Both counts are taken before this case's manager exists, so the checks below see only
        // what this case adds, whatever earlier rows left in the network's records.
        const size_t requestsBefore = network.requests().size();
        const int initsBefore = network.initializeCalls();
        device.setTotalMemoryMB(c.deviceMB);
        makeManager([&](AdmobManager& m) {
            units(m, 1, 1, 1, 1);
            m.StopShowingAdsOnLowEndDevices = c.stopOnLowEnd;
            m.minRamSize_GB = c.thresholdGB;
        });
        run(0.1);
        const std::string label = std::to_string(c.deviceMB) + " MB";
        EXPECT_EQ(manager->isLowRam(), c.lowRam) << label;
        // Start-up overwrites the field with its value in megabytes, so 2 reads back as 2048
        // despite the name. This happens even when the rule is switched off.
        EXPECT_EQ(manager->minRamSize_GB, c.thresholdGB * 1024) << label;
        EXPECT_FLOAT_EQ(manager->deviceRamMB(), static_cast<float>(c.deviceMB)) << label;
        // The tables are there either way.
        EXPECT_EQ(manager->_bannerViews.size(), 1u) << label;
        // Ask for everything: a low-memory device requests nothing, ever.
        manager->Show_BannerAd(0);
        manager->ShowInterstitialAd(0);
        int failed = 0;
        manager->ShowRewardedAd(0, nullptr, [&failed] { ++failed; });
        manager->ShowAdIfAvailable();
        run(10.0);
        const size_t requests = network.requests().size() - requestsBefore;
        if (c.lowRam) {
            EXPECT_EQ(requests, 0u) << label;
            EXPECT_EQ(network.initializeCalls(), initsBefore) << label;
            EXPECT_FALSE(log.contains("Gathering consent.")) << label;
            // The rewarded ad refused for low memory does not call the failure callback either, so
            // the caller hears nothing.
            EXPECT_EQ(failed, 0) << label;
            EXPECT_FALSE(manager->_bannerViews[0]) << label;
        } else {
            EXPECT_GT(requests, 0u) << label;
            EXPECT_TRUE(log.contains("Gathering consent.")) << label;
        }
    }
}

TEST_F(ManagerStartup, ConsentFromAnEarlierRunInitialisesAtOnceAndOnlyOnce) {
    // Stored before the manager is made, so the first frame already finds consent and need not
    // wait for the consent round.
    settings::store().setInt(adsdk::kConsentStatusKey, 3);
    makeManager([](AdmobManager& m) { m._TestMode = false; });
    frame(); // the start-up step; the consent round answers in a later frame
    EXPECT_EQ(network.initializeCalls(), 1);
    EXPECT_FALSE(log.contains("Consent information updated."));
    run(1.0);
    EXPECT_TRUE(log.contains("Gathering consent."));
    EXPECT_TRUE(log.contains("Consent information updated."));
    // The consent round has finished by now and must not start the SDK a second time.
    EXPECT_EQ(network.initializeCalls(), 1);
    // The state is an optional: it stays empty until the SDK reports a status, so an empty value
    // means "not known yet" and differs from false.
    EXPECT_EQ(AdmobManager::initializationState(), std::optional<bool>(true));
    // Outside test mode, with consent, the request configuration is given.
    ASSERT_TRUE(network.requestConfiguration().has_value());
    EXPECT_TRUE(network.requestConfiguration()->sameAppKeyEnabled);
    EXPECT_EQ(network.requestConfiguration()->tagForChildDirectedTreatment,
              adsdk::TagForChildDirectedTreatment::False);
    EXPECT_EQ(network.requestConfiguration()->tagForUnderAgeOfConsent, adsdk::TagForUnderAgeOfConsent::False);
}

TEST_F(ManagerStartup, TestModeSetsNoRequestConfiguration) {
    settings::store().setInt(adsdk::kConsentStatusKey, 3);
    makeManager();
    run(0.5);
    EXPECT_EQ(network.initializeCalls(), 1);
    // Consent is stored just as in the previous test; test mode alone keeps the configuration from
    // being given.
    EXPECT_FALSE(network.requestConfiguration().has_value());
}

TEST_F(ManagerStartup, AFailedConsentUpdateStillInitialisesWithoutRequestConfiguration) {
    auto config = adstest::quickNetwork();
    config.consentUpdateFails = true;
    network.configure(config);
    makeManager([](AdmobManager& m) { m._TestMode = false; });
    run(0.5);
    EXPECT_TRUE(log.contains("Gathering consent."));
    EXPECT_FALSE(log.contains("Consent information updated."));
    EXPECT_EQ(network.initializeCalls(), 1);
    EXPECT_EQ(AdmobManager::initializationState(), std::optional<bool>(true));
    // Test mode is off here, so it is the failed update that leaves the configuration unset, while
    // initialisation and the app-open request still go ahead.
    EXPECT_FALSE(network.requestConfiguration().has_value());
    EXPECT_EQ(requestCount(AdFormat::AppOpen), 1u);
}

TEST_F(ManagerStartup, ConsentGivenOnTheFormInitialisesOnlyOnTheNextRun) {
    auto config = adstest::quickNetwork();
    config.geography = adsdk::ConsentGeography::Eea;
    network.configure(config);
    int formHook = 0;
    ConsentController::Showform = [&formHook] { ++formHook; };
    makeManager([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    run(0.5);
    ASSERT_TRUE(network.consentFormShowing());
    ASSERT_TRUE(network.answerConsentForm(true));
    run(5.0);
    EXPECT_EQ(formHook, 1);
    // Consent was given on the form and five seconds have passed, yet nothing initialises: the
    // answer only counts for the next run.
    EXPECT_EQ(network.initializeCalls(), 0);
    EXPECT_FALSE(AdmobManager::initializationState().has_value());
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 0u);
    // A show asked for on this run still loads: loads do not wait for initialisation.
    manager->ShowInterstitialAd(0);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 1u);

    newWorld(true);
    // The hook belongs to no single controller and its lambda refers to the local formHook, so it
    // is cleared before the second manager is made.
    ConsentController::Showform = nullptr;
    makeManager([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    frame();
    // One frame is enough, because the consent given on the form was kept across the new run.
    EXPECT_EQ(network.initializeCalls(), 1);
}

TEST_F(ManagerStartup, InitialisationWithoutStatusMayBeTriedAgainAndDoesNothingElse) {
    auto config = adstest::quickNetwork();
    // The SDK's initialise call is made but brings back no status, so the state stays empty and
    // the steps that follow a successful start do not run.
    config.initWithStatus = false;
    network.configure(config);
    makeManager([](AdmobManager& m) { units(m, 0, 2, 1, 0); });
    run(6.0);
    EXPECT_EQ(network.initializeCalls(), 1);
    EXPECT_FALSE(AdmobManager::initializationState().has_value());
    EXPECT_TRUE(network.requests().empty()); // no preloading, no app-open ad
    network.enterForeground();
    run(0.5);
    EXPECT_TRUE(network.requests().empty()); // no app-state handling

    // The next manager of this process tries again.
    newWorld(false);
    network.configure(adstest::quickNetwork());
    makeManager();
    run(0.5);
    // The count covers both managers: one call without status, then one more, allowed because the
    // state was still empty.
    EXPECT_EQ(network.initializeCalls(), 2);
    EXPECT_EQ(AdmobManager::initializationState(), std::optional<bool>(true));
}

TEST_F(ManagerStartup, ASecondManagerOfTheProcessNeverInitialisesAgain) {
    makeManager();
    run(0.5);
    ASSERT_EQ(network.initializeCalls(), 1);
    newWorld(false);
    makeManager();
    run(1.0);
    // Here the first manager left the state at true, which newWorld(false) keeps, so the total
    // stays at one.
    EXPECT_EQ(network.initializeCalls(), 1);
}

TEST_F(ManagerStartup, WithoutAConsentControllerInitialisationGoesAhead) {
    makeManager([](AdmobManager& m) { m._consentController = nullptr; });
    run(0.5);
    EXPECT_EQ(network.initializeCalls(), 1);
    EXPECT_FALSE(log.contains("Gathering consent."));
}

TEST_F(ManagerStartup, PreloadsInterstitialsThenRewardedTwoSecondsApart) {
    makeManager([](AdmobManager& m) { units(m, 0, 3, 2, 0); });
    ASSERT_TRUE(testsupport::stepUntil(
        *world, [&] { return AdmobManager::initializationState() == std::optional<bool>(true); }, kWaitLimit,
        "the ads SDK started"));
    std::vector<adsdk::LoadRequestRecord> preload;
    // Five loads two seconds apart fall at 0, 2, 4, 6 and 8 seconds and the last wait ends at 10,
    // so 11 seconds also lets the sequence finish.
    run(11.0);
    for (const auto& r : network.requests()) {
        // The app-open request is among the records too and would upset the order and the spacing.
        if (r.format == AdFormat::Interstitial || r.format == AdFormat::Rewarded) preload.push_back(r);
    }
    ASSERT_EQ(preload.size(), 5u);
    const AdFormat order[] = {AdFormat::Interstitial, AdFormat::Interstitial, AdFormat::Interstitial,
                              AdFormat::Rewarded, AdFormat::Rewarded};
    for (size_t i = 0; i < preload.size(); ++i) {
        EXPECT_EQ(preload[i].format, order[i]) << i;
        // The tolerance is 0.025 seconds, a frame and a half at 60 frames per second; the fourth
        // request, for instance, is due 6 seconds after the first.
        EXPECT_NEAR(preload[i].time - preload[0].time, 2.0 * static_cast<double>(i), 1.5 / 60.0) << i;
    }
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 0u);
    EXPECT_EQ(requestCount(AdFormat::AppOpen), 1u);
    // Only the start-up window's and the preloading sequences ever ran; both are over.
    EXPECT_EQ(world->scheduler().sequenceCount(), 0u);
}

TEST_F(ManagerStartup, PreloadingEndsOneFrameAfterItsLastWait) {
    makeManager([](AdmobManager& m) {
        units(m, 0, 1, 0, 0);
        // With no start-up window, preloading is the only sequence left for the scheduler to
        // count.
        m.SecondslimitToShowAppOpen = 0;
    });
    ASSERT_TRUE(testsupport::stepUntil(
        *world, [&] { return requestCount(AdFormat::Interstitial) == 1; }, kWaitLimit,
        "an interstitial request"));
    const double requestedAt = network.requests(AdFormat::Interstitial)[0].time;
    ASSERT_TRUE(testsupport::stepUntil(
        *world, [&] { return world->time().time >= requestedAt + 2.0 - 1e-6; }, kWaitLimit,
        "two seconds after the request"));
    // The wait follows the last unit as well, so the sequence is still alive in the frame where
    // its two seconds run out and is gone after the next.
    EXPECT_EQ(world->scheduler().sequenceCount(), 1u);
    frame();
    EXPECT_EQ(world->scheduler().sequenceCount(), 0u);
}

TEST_F(ManagerStartup, PreloadingStandsStillWhileTheGameIsPaused) {
    makeManager([](AdmobManager& m) { units(m, 0, 3, 0, 0); });
    ASSERT_TRUE(testsupport::stepUntil(
        *world, [&] { return requestCount(AdFormat::Interstitial) == 1; }, kWaitLimit,
        "an interstitial request"));
    world->setTimeScale(0.0f);
    // Six seconds would be enough for both remaining requests if the waits ignored the time scale.
    run(6.0);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 1u);
    world->setTimeScale(1.0f);
    // Two waits of two seconds remain at most, and the extra 0.1 leaves room for frame steps.
    run(4.1);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 3u);
}

TEST_F(ManagerStartup, ACopyBeingRemovedDoesNotStart) {
    world->build([&] {
        eng::SceneObject& object = world->createObject("Ads");
        manager = &object.addComponent<AdmobManager>();
        // Destroyed in the same build step that adds it, so the manager never reaches its
        // start-up. The checks below read only the network and the log, not the manager pointer.
        world->destroy(&object);
    });
    run(1.0);
    EXPECT_EQ(network.initializeCalls(), 0);
    EXPECT_FALSE(log.contains("Gathering consent."));
}

} // namespace
