/*
 * Checks the facade's countdowns: what they do to the label, the overlay, the time scale and the
 * ad requests, and what follows when they end with or without a ready ad. Time moves only when a
 * test steps it, and a load takes one second unless scripted otherwise. Tests that need a ready ad
 * therefore request it and run 1.1 s first, while others let the load race the countdown.
 */
#include "FacadeFixture.h"
#include "platform/engine/SceneObject.h"
#include "support/FrameSteps.h"

namespace {

using adsdk::AdFormat;

class Countdown : public adstest::FacadeWorld {
protected:
    // Steps one frame at a time and notes each new text of the countdown label.
    std::vector<std::string> watchDisplay(double seconds) {
        // The text at the time of the call is the first entry, so the list shows where the
        // countdown began as well as each change after it.
        std::vector<std::string> seen{display->text};
        for (int i = 0; i < testsupport::framesIn(seconds); ++i) {
            frame();
            if (display->text != seen.back()) seen.push_back(display->text);
        }
        return seen;
    }

    int rewards = 0;
    int failures = 0;
    QuillAdsCalling::Action reward = [this] { ++rewards; };
    QuillAdsCalling::Action failed = [this] { ++failures; };
};

TEST_F(Countdown, TheInterstitialCountdownCountsFiveSecondsOfRealTimeWithTheGamePaused) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    manager->RequestAndLoadInterstitialAd(0);
    run(1.1);
    facade->ShowInterstitialAd_Loading_Admob();
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(background->activeSelf());
    // The time scale is 0 while the label goes on counting below, so the countdown cannot depend
    // on scaled game time.
    EXPECT_EQ(world->time().timeScale, 0.0f);
    EXPECT_EQ(display->text, "5");
    // The label changes at 1, 2, 3 and 4 s, which gives five entries with the starting "5". The
    // window stops at 4.95 s, just before the change to "0".
    EXPECT_EQ(watchDisplay(4.95), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(network.fullScreenAdShowing());
    // This brings the total to 5.05 s, past the end of the countdown.
    run(0.1);
    EXPECT_EQ(display->text, "0");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_TRUE(fullScreen(AdFormat::Interstitial));
    EXPECT_FALSE(manager->canShowAppOpen);
    EXPECT_TRUE(canvas->activeSelf()); // the overlay root stays after a shown ad
}

TEST_F(Countdown, WithoutAReadyInterstitialTheOverlayGoesAndNothingIsRequested) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    facade->ShowInterstitialAd_Loading_Admob();
    run(5.1);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(network.fullScreenAdShowing());
    // The interstitial countdown does not ask for an ad itself, unlike ShowInterstitialAd_Admob,
    // so an ad has to be requested beforehand.
    EXPECT_EQ(requestCount(AdFormat::Interstitial), 0u);
    EXPECT_TRUE(manager->canShowAppOpen);
}

TEST_F(Countdown, ACountdownOfZeroShowsTheAdAtOnce) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); },
               [](QuillAdsCalling& f) { f._LoadingAdStuff._CountdownTime = 0; });
    manager->RequestAndLoadInterstitialAd(0);
    run(1.1);
    // A marker text, so that the "0" checked below must have been written by the call. No frame is
    // stepped in between: the label, the ad and the time scale are all settled before the call
    // returns.
    display->text = "x";
    facade->ShowInterstitialAd_Loading_Admob();
    EXPECT_EQ(display->text, "0");
    EXPECT_TRUE(fullScreen(AdFormat::Interstitial));
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Countdown, StartedWhilePausedWithoutPausingItUnpausesTheGame) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    world->setTimeScale(0.0f);
    // The last flag is the pause. Passing false sets the time scale to 1 even though the game was
    // already paused, instead of leaving it alone.
    QuillAdsCallingTestAccess::interstitialCountdown(*facade, false, false, false);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Countdown, ShowWhenLoadedEndsEarlyOnceAnAdIsThere) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    network.scriptLoad(AdFormat::Interstitial, {0.8, true});
    manager->RequestAndLoadInterstitialAd(0);
    QuillAdsCallingTestAccess::interstitialCountdown(*facade, true, true, true);
    // The ad is there after 0.8 s and is on screen by 1.05 s, long before the five seconds are up.
    run(1.05);
    EXPECT_TRUE(fullScreen(AdFormat::Interstitial));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Countdown, RewardedCountdownWithNothingLoadingFailsAfterFiveSeconds) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 1); });
    // A 30 s load outlasts the countdown, so the rewarded ad cannot be ready when it ends.
    network.scriptLoad(AdFormat::Rewarded, {30.0, true});
    facade->ShowRewardedAd_Loading_Admob(reward, failed);
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 1u); // asked for when the countdown begins
    EXPECT_EQ(world->time().timeScale, 0.0f);
    run(4.9);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(panel->activeSelf());
    run(0.2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 1u);
    // The canvas stays active here although no ad was shown; the interstitial countdown hides it
    // in the same situation.
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(network.fullScreenAdShowing());
}

TEST_F(Countdown, RewardedCountdownShowsTheAdThatLoadedMeanwhile) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 0); });
    facade->ShowRewardedAd_Loading_Admob(reward, failed);
    // The request made at the start takes 1 s, so the ad is ready well before the end at 5 s.
    run(5.1);
    ASSERT_TRUE(fullScreen(AdFormat::Rewarded));
    EXPECT_FALSE(manager->canShowAppOpen);
    network.earnReward();
    network.closeFullScreenAd();
    frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(Countdown, RewardedCountdownAsksForTheRewardedInterstitialWhenARewardedAdIsThere) {
    makeFacade([](AdmobManager& m) { units(m, 0, 0, 1, 1); });
    manager->RequestAndLoadRewardedAd(0);
    run(1.1);
    QuillAdsCallingTestAccess::rewardedCountdown(*facade, reward, failed, true, true, true);
    // This is still the request made by the test itself. With a rewarded ad ready, the countdown
    // asks for the rewarded interstitial instead of a second rewarded ad.
    EXPECT_EQ(requestCount(AdFormat::Rewarded), 1u);
    EXPECT_EQ(requestCount(AdFormat::RewardedInterstitial), 1u);
    run(1.05); // showWhenLoaded: the ad is there, one second is enough
    EXPECT_TRUE(fullScreen(AdFormat::Rewarded));
}

TEST_F(Countdown, TwoCountdownsShareTheOverlayAndTheFirstToEndRestoresTime) {
    makeFacade([](AdmobManager& m) { units(m, 0, 1, 0, 0); });
    facade->ShowInterstitialAd_Loading_Admob();
    run(2.0);
    facade->ShowInterstitialAd_Loading_Admob();
    // The first countdown runs from 0 to 5 s and the second from 2 to 7 s. At 5.1 s the first has
    // ended, which restores time and hides the shared panel while the second has almost two
    // seconds left.
    run(3.1);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(panel->activeSelf());
    // At 7.1 s the second has ended too, and the time scale is still 1.
    run(2.0);
    EXPECT_EQ(world->time().timeScale, 1.0f);
}

} // namespace
