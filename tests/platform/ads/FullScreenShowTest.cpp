/*
 * Shows loaded full screen ads and checks the order of their events along with the app state
 * changes they cause. loaded fetches an ad of the given type and attaches handlers, and these
 * share one log with the app state handler. Showing and closing change the network's state at
 * once, while events wait for the next frame, so tests call frame() before they read the log.
 */
#include "NetworkFixture.h"

#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/FullScreenAds.h"

namespace {

using adsdk::AdFormat;

class FullScreenShow : public adstest::NetworkFixture {
protected:
    FullScreenShow() : NetworkFixture(fixedLatency(0.0)) {
        token = adsdk::AppStateEventNotifier::add(
            [this](adsdk::AppState s) { log.push_back(std::string(adsdk::appStateName(s))); });
    }
    // The handler captures this, so it must not outlive the fixture. One test removes the token
    // itself, so remove has to accept a token that is already gone.
    ~FullScreenShow() override { adsdk::AppStateEventNotifier::remove(token); }

    // With zero latency one frame completes the load. The handlers are attached after that, so the
    // log holds only what happens to the ad later.
    template <class T> std::shared_ptr<T> loaded() {
        std::shared_ptr<T> result;
        T::load("unit", {},
                [&result](std::shared_ptr<T> ad, const adsdk::LoadAdError*) { result = std::move(ad); });
        frame();
        EXPECT_TRUE(result);
        watch(*result);
        return result;
    }
    void watch(adsdk::FullScreenAd& ad) {
        ad.onAdFullScreenContentOpened += [this] { log.push_back("opened"); };
        ad.onAdFullScreenContentClosed += [this] { log.push_back("closed"); };
        ad.onAdFullScreenContentFailed +=
            [this](const adsdk::AdError& e) { log.push_back("failed " + e.message); };
        ad.onAdImpressionRecorded += [this] { log.push_back("impression"); };
        ad.onAdPaid += [this](const adsdk::AdValue&) { log.push_back("paid"); };
    }

    std::vector<std::string> log;
    adsdk::AppStateEventNotifier::Token token = 0;
};

TEST_F(FullScreenShow, ShowThenCloseRaisesTheFullScreenEventsAndTheAppState) {
    auto ad = loaded<adsdk::InterstitialAd>();
    ad->show();
    // The ad counts as showing, and can no longer be shown again, before any event has been
    // delivered.
    EXPECT_TRUE(network.fullScreenAdShowing());
    EXPECT_FALSE(ad->canShowAd());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid", "Background"}));
    log.clear();
    EXPECT_TRUE(network.closeFullScreenAd());
    EXPECT_FALSE(network.fullScreenAdShowing());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"closed", "Foreground"}));
    // Nothing is left on the screen, so a second close returns false.
    EXPECT_FALSE(network.closeFullScreenAd());
}

TEST_F(FullScreenShow, AnAppOpenAdDoesNotSendTheAppToTheBackground) {
    auto ad = loaded<adsdk::AppOpenAd>();
    ad->show();
    network.closeFullScreenAd();
    frame();
    // Show and close both happen before the one frame, and all the events still arrive in order,
    // without the Background and Foreground that an interstitial causes.
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
}

TEST_F(FullScreenShow, ShowingASpentAdOrOverAnotherFails) {
    auto first = loaded<adsdk::InterstitialAd>();
    auto second = loaded<adsdk::InterstitialAd>();
    first->show();
    second->show();
    frame();
    // Searched for rather than compared whole, because the log also holds the events of the first
    // ad.
    EXPECT_NE(std::find(log.begin(), log.end(), "failed Another full screen ad is showing."), log.end());
    network.closeFullScreenAd();
    frame();
    log.clear();
    // The screen is free again, so the only reason left for failing is that this ad was already
    // used.
    first->show();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"failed The ad has already been shown."}));
}

TEST_F(FullScreenShow, TheRewardIsGrantedOnceAndOnlyOnRewardedFormats) {
    auto rewarded = loaded<adsdk::RewardedAd>();
    int rewards = 0;
    double amount = 0.0;
    rewarded->show([&](const adsdk::Reward& r) {
        ++rewards;
        amount = r.amount;
    });
    EXPECT_TRUE(network.earnReward());
    // The second call returns false and the reward handler does not run again.
    EXPECT_FALSE(network.earnReward());
    frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_DOUBLE_EQ(amount, 10.0);
    // Closed first, because the interstitial below could not open over another ad.
    network.closeFullScreenAd();
    frame();

    auto interstitial = loaded<adsdk::InterstitialAd>();
    interstitial->show();
    EXPECT_FALSE(network.earnReward());
}

TEST_F(FullScreenShow, ShowFailureRateOneAlwaysFails) {
    auto config = fixedLatency(0.0);
    // At a rate of 1 every show fails, and the ad never reaches the screen.
    config.showFailureRate = 1.0;
    network.configure(config);
    auto ad = loaded<adsdk::InterstitialAd>();
    ad->show();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"failed The ad could not be presented."}));
    EXPECT_FALSE(network.fullScreenAdShowing());
}

TEST_F(FullScreenShow, DestroyingTheShownAdTakesItOffTheScreenSilently) {
    auto ad = loaded<adsdk::InterstitialAd>();
    ad->show();
    frame();
    log.clear();
    ad->destroy();
    EXPECT_FALSE(network.fullScreenAdShowing());
    frame();
    // The app comes back to the foreground, but "closed" is not raised for an ad destroyed while
    // showing.
    EXPECT_EQ(log, (std::vector<std::string>{"Foreground"}));
    EXPECT_FALSE(network.closeFullScreenAd());
}

TEST_F(FullScreenShow, TheScreenModelShowsTheAdAndItsReward) {
    auto ad = loaded<adsdk::RewardedInterstitialAd>();
    ad->show([](const adsdk::Reward&) {});
    adsdk::ScreenModel screen;
    network.screen(screen);
    ASSERT_TRUE(screen.fullScreenShown);
    EXPECT_EQ(screen.fullScreen.format, AdFormat::RewardedInterstitial);
    EXPECT_TRUE(screen.fullScreen.rewarded);
    EXPECT_FALSE(screen.fullScreen.rewardEarned);
    network.earnReward();
    // The model is a snapshot, so it must be fetched again to see the earned reward.
    network.screen(screen);
    EXPECT_TRUE(screen.fullScreen.rewardEarned);
}

TEST_F(FullScreenShow, ScriptedAppStateChangesReachTheNotifier) {
    network.enterBackground();
    network.enterForeground();
    // State changes are queued like ad events and reach the handler in the next frame.
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Background", "Foreground"}));
    adsdk::AppStateEventNotifier::remove(token);
    network.enterForeground();
    frame();
    // The count is still 2, so the removed handler heard nothing of the last change.
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
