#include "platform/engine/Behaviour.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <vector>

using eng::World;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public eng::Cloneable<Ticker, eng::Behaviour> {
public:
    std::vector<double> gameMarks;
    std::vector<double> realMarks;
    int frames = 0;
    bool finished = false;

    eng::Sequence gameTime(int steps, double seconds) {
        for (int i = 0; i < steps; ++i) {
            gameMarks.push_back(world().time().time);
            co_await eng::wait(seconds);
        }
        finished = true;
    }
    eng::Sequence realTime(double seconds) {
        co_await eng::waitRealtime(seconds);
        realMarks.push_back(world().time().realtime);
    }
    eng::Sequence everyFrame(int count) {
        for (int i = 0; i < count; ++i) {
            ++frames;
            co_await eng::nextFrame();
        }
    }
    eng::Sequence hideSelfThenContinue() {
        object().setActive(false);
        co_await eng::wait(0.0);
        finished = true; // never reached: hiding the owner ends the sequence
    }
};

Ticker& makeTicker(World& world) {
    return world.createObject("ticker").addComponent<Ticker>();
}

TEST(Sequences, RunAtOnceUntilTheFirstWaitThenResumeInGameTime) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.startSequence(ticker.gameTime(3, 0.1));
    ASSERT_EQ(ticker.gameMarks.size(), 1u) << "the first step runs inside startSequence";
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    ASSERT_EQ(ticker.gameMarks.size(), 3u);
    EXPECT_TRUE(ticker.finished);
    // Each wake-up is on the first frame at or after the wait's end.
    EXPECT_NEAR(ticker.gameMarks[1], 0.1, kFrame + 1e-6);
    EXPECT_GE(ticker.gameMarks[1], 0.1 - 1e-6);
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    World world;
    Ticker& ticker = makeTicker(world);
    world.setTimeScale(0.0f);
    ticker.startSequence(ticker.gameTime(2, 0.5));
    ticker.startSequence(ticker.realTime(0.5));
    for (int i = 0; i < 120; ++i)
        world.step(kFrame);
    EXPECT_EQ(ticker.gameMarks.size(), 1u);
    EXPECT_FALSE(ticker.finished);
    EXPECT_EQ(ticker.realMarks.size(), 1u);
    world.setTimeScale(1.0f);
    for (int i = 0; i < 62; ++i)
        world.step(kFrame); // two waits of 0.5 s once time runs again
    EXPECT_TRUE(ticker.finished);
}

TEST(Sequences, NextFrameResumesOncePerFrame) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.startSequence(ticker.everyFrame(5));
    EXPECT_EQ(ticker.frames, 1);
    world.step(kFrame);
    EXPECT_EQ(ticker.frames, 2);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(ticker.frames, 4);
}

TEST(Sequences, EndWhenTheOwnerIsHiddenOrDestroyedMidWait) {
    World world;
    Ticker& hidden = makeTicker(world);
    hidden.startSequence(hidden.gameTime(5, 0.1));
    world.step(kFrame);
    hidden.object().setActive(false);
    hidden.object().setActive(true);
    for (int i = 0; i < 60; ++i)
        world.step(kFrame);
    EXPECT_EQ(hidden.gameMarks.size(), 1u) << "showing it again does not revive the sequence";

    Ticker& doomed = makeTicker(world);
    doomed.startSequence(doomed.gameTime(5, 0.1));
    world.destroy(&doomed.object());
    for (int i = 0; i < 60; ++i)
        world.step(kFrame);
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, OwnerHidingItselfInsideItsSequenceIsSafe) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.startSequence(ticker.hideSelfThenContinue());
    for (int i = 0; i < 5; ++i)
        world.step(kFrame);
    EXPECT_FALSE(ticker.finished);
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, DoNotStartOnAnInactiveObject) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.object().setActive(false);
    ticker.startSequence(ticker.gameTime(2, 0.1));
    EXPECT_TRUE(ticker.gameMarks.empty());
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Random, IntegerUpperBoundIsExclusiveAndFloatRangeIncludesBothEnds) {
    eng::Random random(13);
    bool sawTwo = false;
    bool sawThree = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.range(2, 4);
        ASSERT_TRUE(v == 2 || v == 3);
        sawTwo |= v == 2;
        sawThree |= v == 3;
        const float f = random.range(100.0f, 120.0f);
        ASSERT_GE(f, 100.0f);
        ASSERT_LE(f, 120.0f);
    }
    EXPECT_TRUE(sawTwo && sawThree);
    EXPECT_EQ(random.range(5, 5), 5);
    eng::Random again(13);
    eng::Random other(13);
    EXPECT_EQ(again.range(0, 1000000), other.range(0, 1000000)) << "same seed, same draws";
}

} // namespace
