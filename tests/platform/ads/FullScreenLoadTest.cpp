/*
 * Loads interstitial ads from a scripted network and checks when, on which thread and with what
 * result each load completes. A load is queued with a latency and its callback comes in a later
 * world step, so tests start loads, run the world, then look at what the callbacks recorded. The
 * fixture covers single loads with a fixed latency; the plain tests build a network and world of
 * their own to vary the seed and the thread option.
 */
#include "NetworkFixture.h"

#include "platform/ads/FullScreenAds.h"
#include "support/FrameSteps.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using adsdk::AdFormat;
using adsdk::InterstitialAd;

// calls is a count rather than a flag, so a load that completes twice is noticed. at stays -1
// until the callback has run.
struct LoadResult {
    int calls = 0;
    std::shared_ptr<InterstitialAd> ad;
    std::string error;
    double at = -1.0;
};

class FullScreenLoad : public adstest::NetworkFixture {
protected:
    FullScreenLoad() : NetworkFixture(fixedLatency(1.0)) {}

    // The callback writes through a reference, so result must live until the load completes or is
    // dropped. On success the error text is empty.
    void load(LoadResult& result,
              const std::string& unit = std::string(adsdk::testAdUnitId(AdFormat::Interstitial))) {
        InterstitialAd::load(
            unit, {}, [this, &result](std::shared_ptr<InterstitialAd> ad, const adsdk::LoadAdError* e) {
                ++result.calls;
                result.ad = std::move(ad);
                result.error = e ? e->toString() : "";
                result.at = world.time().realtime;
            });
    }
};

TEST_F(FullScreenLoad, CompletesOnTheMainThreadOnceItsLatencyHasPassed) {
    LoadResult result;
    load(result);
    // The load is queued at once, but nothing is reported before a frame runs.
    EXPECT_EQ(network.pendingEvents(), 1u);
    run(0.95);
    EXPECT_EQ(result.calls, 0);
    // 0.95 + 0.1 = 1.05 s, just past the latency of 1 s.
    run(0.1);
    ASSERT_EQ(result.calls, 1);
    ASSERT_TRUE(result.ad);
    EXPECT_TRUE(result.ad->canShowAd());
    EXPECT_GE(result.at, 1.0);
    EXPECT_FALSE(result.ad->getResponseInfo().responseId.empty());
    ASSERT_EQ(network.requests(AdFormat::Interstitial).size(), 1u);
    EXPECT_EQ(network.requests()[0].adUnitId, adsdk::testAdUnitId(AdFormat::Interstitial));
}

TEST_F(FullScreenLoad, FillRateZeroReportsTheConfiguredFailure) {
    // A fill rate of 0 makes the load fail, and with one entry in failureKinds the kind of failure
    // is certain.
    auto config = fixedLatency(0.5, 0.0);
    config.failureKinds = {adsdk::LoadErrorKind::Network};
    network.configure(config);
    LoadResult result;
    load(result);
    run(0.6);
    ASSERT_EQ(result.calls, 1);
    EXPECT_FALSE(result.ad);
    EXPECT_NE(result.error.find("Network error"), std::string::npos) << result.error;
}

TEST_F(FullScreenLoad, AnEmptyUnitIsRefusedEvenAtFullFill) {
    LoadResult result;
    // Other loads in this fixture are filled, so the empty unit is the only cause of this failure.
    load(result, "");
    run(1.1);
    ASSERT_EQ(result.calls, 1);
    EXPECT_FALSE(result.ad);
    EXPECT_NE(result.error.find("Invalid request"), std::string::npos);
}

TEST_F(FullScreenLoad, ScriptedOutcomesComeFirstInOrder) {
    // Each load uses up one script in the order of the calls: slow gets 3 s, failing gets 0.5 s,
    // and configured finds none left and falls back to the fixed 1 s. The checks come at 0.6, 1.1
    // and 3.1 s.
    network.scriptLoad(AdFormat::Interstitial, {3.0, true});
    network.scriptLoad(AdFormat::Interstitial, {0.5, false, adsdk::LoadErrorKind::NoFill});
    LoadResult slow;
    LoadResult failing;
    LoadResult configured;
    load(slow);
    load(failing);
    load(configured);
    run(0.6);
    EXPECT_EQ(failing.calls, 1);
    EXPECT_FALSE(failing.ad);
    EXPECT_EQ(slow.calls, 0);
    run(0.5);
    EXPECT_EQ(configured.calls, 1);
    EXPECT_TRUE(configured.ad);
    run(2.0);
    EXPECT_EQ(slow.calls, 1);
    EXPECT_TRUE(slow.ad);
}

// The same seed gives the same latencies and fills, whatever the threads do.
TEST(FullScreenLoadDeterminism, SameSeedSameOutcomes) {
    // Each run builds its own network and world, so the seed is the only thing that differs
    // between runs.
    auto runOnce = [](uint32_t seed) {
        adsdk::NetworkConfig config;
        config.seed = seed;
        config.minLatency = 0.0;
        config.maxLatency = 10.0;
        config.fillRate = 0.5;
        adsdk::Network network(config);
        eng::World world;
        network.attach(world);
        adsdk::MobileAds::setRaiseAdEventsOnMainThread(true);
        std::vector<std::pair<int, bool>> outcomes; // (frame, filled) per completion, in order
        for (int i = 0; i < 12; ++i) {
            InterstitialAd::load(
                "unit", {},
                [&outcomes, &world, i](const std::shared_ptr<InterstitialAd>& ad, const adsdk::LoadAdError*) {
                    // Packs the frame and the load into one number: load 3 completing in frame 250
                    // gives 25003. This works while there are fewer than 100 loads.
                    outcomes.emplace_back(static_cast<int>(world.time().frameCount) * 100 + i, ad != nullptr);
                });
        }
        // The frames must span more than maxLatency, or some of the 12 loads would be missing from
        // the outcomes.
        testsupport::stepFrames(world, 700);
        // world was declared last and is destroyed first, so the network lets go of it before
        // that.
        network.detach();
        return outcomes;
    };
    const auto first = runOnce(7);
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(first, runOnce(7));
    EXPECT_NE(first, runOnce(8));
}

// Before the ads manager has asked for main-thread events (a load called from the menu), loads
// still complete on the main thread, in a frame, while more are asked for from that thread.
TEST(FullScreenLoadThreads, WithoutTheMainThreadOptionCompletionsStillComeOnTheMainThread) {
    adsdk::NetworkConfig config;
    config.minLatency = 0.0;
    config.maxLatency = 0.5;
    adsdk::Network network(config);
    eng::World world;
    network.attach(world);
    adsdk::MobileAds::setRaiseAdEventsOnMainThread(false);
    const std::thread::id mainThread = std::this_thread::get_id();
    int completions = 0;
    int offTheMainThread = 0;
    int outsideAFrame = 0;
    bool inFrame = false;
    constexpr int kLoads = 200;
    // Steps a frame after loads 0, 20, 40 and so on, 10 in all, so completions arrive while loads
    // are still being asked for.
    for (int i = 0; i < kLoads; ++i) {
        InterstitialAd::load("unit", {},
                             [&](const std::shared_ptr<InterstitialAd>&, const adsdk::LoadAdError*) {
                                 ++completions;
                                 if (std::this_thread::get_id() != mainThread) ++offTheMainThread;
                                 // inFrame is true only during world.step, so this catches a
                                 // callback run straight from load or between frames.
                                 if (!inFrame) ++outsideAFrame;
                             });
        if (i % 20 == 0) {
            inFrame = true;
            world.step(testsupport::kFrame);
            inFrame = false;
        }
    }
    // Gives the remaining loads up to 60 frames and stops early once all have completed.
    for (int f = 0; f < 60 && completions < kLoads; ++f) {
        inFrame = true;
        world.step(testsupport::kFrame);
        inFrame = false;
    }
    network.detach();
    EXPECT_EQ(completions, kLoads);
    EXPECT_EQ(offTheMainThread, 0);
    EXPECT_EQ(outsideAFrame, 0);
}

TEST_F(FullScreenLoad, ANetworkGoneBeforeItsAdsLeavesThemHarmless) {
    std::shared_ptr<InterstitialAd> ad;
    {
        // The inner network lives only in this block, while the ad it delivered is kept outside.
        // With zero latency one frame completes the load.
        adsdk::Network inner(fixedLatency(0.0));
        inner.attach(world);
        adsdk::MobileAds::setRaiseAdEventsOnMainThread(true);
        InterstitialAd::load("unit", {},
                             [&ad](std::shared_ptr<InterstitialAd> loaded, const adsdk::LoadAdError*) {
                                 ad = std::move(loaded);
                             });
        frame();
        ASSERT_TRUE(ad);
        // One more load that never completes: dropped with the network.
        InterstitialAd::load(
            "unit", {}, [](const std::shared_ptr<InterstitialAd>&, const adsdk::LoadAdError*) { FAIL(); });
        inner.detach();
    }
    int raised = 0;
    ad->onAdFullScreenContentOpened += [&raised] { ++raised; };
    ad->onAdFullScreenContentClosed += [&raised] { ++raised; };
    ad->onAdFullScreenContentFailed += [&raised](const adsdk::AdError&) { ++raised; };
    ad->onAdImpressionRecorded += [&raised] { ++raised; };
    // Without its network the ad raises nothing, not even the failed event, yet destroy() still
    // marks it as destroyed.
    ad->show();
    ad->destroy();
    run(0.5);
    EXPECT_EQ(raised, 0) << "nothing is shown without its network";
    EXPECT_TRUE(ad->isDestroyed());
}

} // namespace
