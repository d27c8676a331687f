/*
 * Takes the interstitial, rewarded and rewarded interstitial calls of AdmobManager through
 * loading, showing, closing, failing and destroying. The fixture gives the manager two
 * interstitial units and one of each rewarded kind, then steps a frame. A test asks for a load,
 * steps past its latency, shows the ad and has the simulated network earn the reward or close the
 * ad. The callbacks only raise two counters, which are compared with the requests the network
 * recorded.
 */
#include "AdsFixture.h"

namespace {

using adsdk::AdFormat;

// Loads take 1 s; initialisation never completes, so only what a test asks for is requested.
adsdk::NetworkConfig fullScreenNetwork() {
    auto config = adstest::quickNetwork(1.0);
    config.initWithStatus = false;
    return config;
}

class ManagerFullScreen : public adstest::AdsWorld {
protected:
    ManagerFullScreen() : AdsWorld(fullScreenNetwork()) {
        makeManager([](AdmobManager& m) { units(m, 0, 2, 1, 1); });
        frame();
    }
    // The null check lets an empty table entry reach the comparison without a crash.
    static std::string responseOf(const std::shared_ptr<adsdk::InterstitialAd>& ad) {
        return ad ? ad->getResponseInfo().responseId : "";
    }

    // Both counters run on through a whole test, so later checks expect totals and not the result
    // of the last call.
    int rewards = 0;
    int failures = 0;
    AdmobManager::Action reward = [this] { ++rewards; };
    AdmobManager::Action failed = [this] { ++failures; };
};

TEST_F(ManagerFullScreen, AnInterstitialAskedForTwiceWhileLoadingEndsWithTheLaterArrival) {
    // The first request takes 2 s and the second 1 s, so they arrive in reverse order: the second
    // at about 1 s, the first at about 2 s.
    network.scriptLoad(AdFormat::Interstitial, {2.0, true});
    network.scriptLoad(AdFormat::Interstitial, {1.0, true});
    manager->ShowInterstitialAd(0);
    manager->ShowInterstitialAd(0);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 2u);
    run(1.1);
    auto firstArrival = manager->_interstitialAd[0];
    ASSERT_TRUE(firstArrival);
    run(1.0);
    const auto requests = network.requests(AdFormat::Interstitial);
    // requests[0] is the earlier request, yet its ad came last, so it is the one left in the
    // entry.
    EXPECT_EQ(responseOf(manager->_interstitialAd[0]), "sim-interstitial-" + std::to_string(requests[0].id));
    // The ad it replaced was released.
    EXPECT_TRUE(firstArrival->isDestroyed());
    EXPECT_FALSE(fullScreen(AdFormat::Interstitial)); // loads never show by themselves
}

TEST_F(ManagerFullScreen, AShowOnASpentAdDestroysItAndLoadsAgain) {
    manager->RequestAndLoadInterstitialAd(1);
    run(1.1);
    // Keeps a reference, so the ad can still be examined after the manager has let go of it.
    auto ad = manager->_interstitialAd[1];
    ASSERT_TRUE(adIsReady(ad));
    manager->ShowInterstitialAd(1);
    EXPECT_TRUE(fullScreen(AdFormat::Interstitial));
    EXPECT_EQ(manager->_interstitialAd[1], ad); // kept while on the screen
    manager->ShowInterstitialAd(1);             // cannot show: destroyed, a new one asked for
    EXPECT_TRUE(ad->isDestroyed());
    EXPECT_FALSE(manager->_interstitialAd[1]);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 2u);
}

TEST_F(ManagerFullScreen, AClosedInterstitialReloadsItsUnit) {
    manager->RequestAndLoadInterstitialAd(1);
    run(1.1);
    manager->ShowInterstitialAd(1);
    run(0.1);
    ASSERT_TRUE(network.closeFullScreenAd());
    run(0.1);
    const auto requests = network.requests(AdFormat::Interstitial);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].adUnitId, requests[0].adUnitId);
    // The old entry is already cleared, and the new load, which takes 1 s, has not landed 0.1 s
    // after the close.
    EXPECT_FALSE(manager->_interstitialAd[1]);
    run(1.0);
    EXPECT_TRUE(adIsReady(manager->_interstitialAd[1]));
    // Unit 0 stays empty, which shows that the reload used the closed ad's own index.
    EXPECT_FALSE(manager->_interstitialAd[0]);
}

TEST_F(ManagerFullScreen, AFailedLoadIsNotRetried) {
    network.scriptLoad(AdFormat::Interstitial, {0.5, false, adsdk::LoadErrorKind::Network});
    manager->RequestAndLoadInterstitialAd(0);
    // The load fails after 0.5 s; the rest of the 5 s leaves room for a retry to show up in the
    // count.
    run(5.0);
    EXPECT_FALSE(manager->_interstitialAd[0]);
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 1u);
}

TEST_F(ManagerFullScreen, TheRewardComesOnceAndTheClosedAdReloads) {
    manager->RequestAndLoadRewardedAd(0);
    run(1.1);
    manager->ShowRewardedAd(0, reward, failed);
    ASSERT_TRUE(fullScreen(AdFormat::Rewarded));
    network.earnReward();
    // Earned a second time on purpose: the reward count below must stay at 1.
    network.earnReward();
    run(0.1);
    network.closeFullScreenAd();
    run(0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
    // One request came from the test, the other from the reload after the close.
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 2u);
}

TEST_F(ManagerFullScreen, ARewardedAdThatFailsToShowGivesNoRewardAndReloads) {
    // Starts from the same configuration, so loads still take 1 s and only the outcome of a show
    // changes.
    auto config = fullScreenNetwork();
    config.showFailureRate = 1.0;
    network.configure(config);
    manager->RequestAndLoadRewardedAd(0);
    run(1.1);
    manager->ShowRewardedAd(0, reward, failed);
    run(0.1);
    EXPECT_FALSE(network.earnReward());
    EXPECT_EQ(rewards, 0);
    // The second request is the reload that follows the failed show.
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 2u);
}

TEST_F(ManagerFullScreen, RewardedShowReportsFailureAsTheTableSays) {
    // Not ready: failure, then a load.
    manager->ShowRewardedAd(0, reward, failed);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 1u);
    // Outside the table: failure, no load.
    manager->ShowRewardedAd(-1, reward, failed);
    // The table holds one rewarded unit, so index 1 is already past its end. With the refusal
    // above, the two calls here bring the failures to 3.
    manager->ShowRewardedAd(1, reward, failed);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 1u);
    EXPECT_EQ(rewards, 0);
}

TEST_F(ManagerFullScreen, RewardedShowWithNoUnitsCallsNothing) {
    // The fixture's manager already has a rewarded unit, so a new one is built without any. The
    // network is kept, but nothing has been requested from it yet, so the count of 0 below holds.
    newWorld(true);
    makeManager([](AdmobManager& m) { units(m, 0, 0, 0, 1); });
    frame();
    manager->ShowRewardedAd(0, reward, failed);
    // With an empty table even the failure callback stays silent, unlike a bad index into a table
    // that has units.
    manager->ShowRewardedAd(-1, reward, failed);
    manager->RequestAndLoadRewardedAd(0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 0u);
}

TEST_F(ManagerFullScreen, RewardedInterstitialShowForms) {
    // Two-argument form, not ready: a load, nothing reported.
    manager->ShowRewarded_InterstitalAd(0, reward);
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 1u);
    // Three-argument form without a failure callback: a load, nothing called.
    manager->ShowRewarded_InterstitalAd(0, reward, nullptr);
    // The first load is still under way, and the second call asks again all the same.
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 2u);
    // Outside the table: failure reported, the load ignores the index.
    manager->ShowRewarded_InterstitalAd(5, reward, failed);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 2u);
    // Ready: shown, the reward comes from it.
    run(1.1);
    manager->ShowRewarded_InterstitalAd(0, reward, failed);
    ASSERT_TRUE(fullScreen(AdFormat::RewardedInterstitial));
    network.earnReward();
    run(0.1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(ManagerFullScreen, DestroyClearsTheEntryAndIgnoresBadIndices) {
    manager->RequestAndLoadInterstitialAd(0);
    manager->RequestAndLoadRewardedAd(0);
    manager->RequestAndLoadRewarded_InterstitalAd(0);
    run(1.1);
    // Both indices lie outside each of the tables, whose sizes are 2, 1 and 1.
    for (int index : {-1, 9}) {
        manager->DestroyInterstitialAd(index);
        manager->DestroyRewardedlAd(index);
        manager->DestroyRewarded_InterstitalAd(index);
        manager->RequestAndLoadInterstitialAd(index);
        manager->RequestAndLoadRewardedAd(index);
        manager->RequestAndLoadRewarded_InterstitalAd(index);
    }
    EXPECT_TRUE(manager->_interstitialAd[0]);
    // These are the three loads from the start of the test; the bad indices added none.
    EXPECT_EQ(network.requests().size(), 3u);
    auto inter = manager->_interstitialAd[0];
    manager->DestroyInterstitialAd(0);
    manager->DestroyRewardedlAd(0);
    manager->DestroyRewarded_InterstitalAd(0);
    EXPECT_TRUE(inter->isDestroyed());
    EXPECT_FALSE(manager->_interstitialAd[0]);
    EXPECT_FALSE(manager->_rewardedAd[0]);
    EXPECT_FALSE(manager->_rewardedIntertitialAd[0]);
}

TEST_F(ManagerFullScreen, LoadsArrivingAfterTheManagerIsGoneAreDropped) {
    manager->RequestAndLoadInterstitialAd(0);
    manager->RequestAndLoadRewardedAd(0);
    // Nothing is ready, so this show turns into a load that has callbacks with it.
    manager->ShowRewarded_InterstitalAd(0, reward, failed);
    manager->LoadAppOpenAd();
    // The object goes while its loads are under way, and the 2 s run lets them arrive afterwards.
    world->destroy(&manager->object());
    run(2.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(network.fullScreenAdShowing());
}

TEST_F(ManagerFullScreen, ARewardEarnedAfterTheManagerIsGoneIsDropped) {
    manager->RequestAndLoadRewardedAd(0);
    run(1.1);
    manager->ShowRewardedAd(0, reward, failed);
    world->destroy(&manager->object());
    // This step lies between the removal and the reward, so the reward is earned with the manager
    // already gone.
    frame();
    network.earnReward();
    network.closeFullScreenAd();
    run(0.5);
    // The counter belongs to the fixture, so a callback that still ran would be seen here.
    EXPECT_EQ(rewards, 0);
}

} // namespace
