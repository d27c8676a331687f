/*
 * Tests coroutine sequences on a world stepped frame by frame, then the random number ranges.
 * Ticker and Pacer supply the sequences and record their progress in public members; a test passes
 * one to startSequence, steps the world and reads those members or the scheduler's count of live
 * sequences. Hiding or destroying the owner ends its sequence for good. Waits run on game time,
 * which a time scale of zero stops, or on real time, which it does not.
 */
#include "platform/engine/Behaviour.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using eng::World;

namespace {

using testsupport::kFrame;

class Ticker : public eng::Cloneable<Ticker, eng::Behaviour> {
public:
    std::vector<double> gameMarks;
    std::vector<double> realMarks;
    int frames = 0;
    bool finished = false;

    // Marks the time before each wait, so gameTime(3, 0.1) marks at about 0, 0.1 and 0.2 s and
    // sets finished only when the third wait ends, at about 0.3 s.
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
        // The owner goes inactive while its own sequence is still running, so the body carries on
        // to the next co_await and is dropped there.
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
    testsupport::stepFrames(world, 30);
    // An assert, since the checks below index the second mark. 30 frames are 0.5 s, enough for
    // three waits of 0.1 s.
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
    // Two seconds of real time pass but game time stands still: the real wait of 0.5 s ends, the
    // game wait does not.
    testsupport::stepFrames(world, 120);
    EXPECT_EQ(ticker.gameMarks.size(), 1u);
    EXPECT_FALSE(ticker.finished);
    EXPECT_EQ(ticker.realMarks.size(), 1u);
    world.setTimeScale(1.0f);
    testsupport::stepFrames(world, 62); // two waits of 0.5 s once time runs again
    EXPECT_TRUE(ticker.finished);
}

TEST(Sequences, NextFrameResumesOncePerFrame) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.startSequence(ticker.everyFrame(5));
    // The first count is made inside startSequence, so after n steps frames is n + 1, until the
    // count of 5 is reached.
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
    // No frame runs between hiding and showing, so the sequence has to end at the hiding itself; a
    // check made at the next step would find the owner active again.
    hidden.object().setActive(true);
    testsupport::stepFrames(world, 60);
    EXPECT_EQ(hidden.gameMarks.size(), 1u) << "showing it again does not revive the sequence";

    Ticker& doomed = makeTicker(world);
    doomed.startSequence(doomed.gameTime(5, 0.1));
    world.destroy(&doomed.object());
    testsupport::stepFrames(world, 60);
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, OwnerHidingItselfInsideItsSequenceIsSafe) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.startSequence(ticker.hideSelfThenContinue());
    testsupport::stepFrames(world, 5);
    EXPECT_FALSE(ticker.finished);
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, DoNotStartOnAnInactiveObject) {
    World world;
    Ticker& ticker = makeTicker(world);
    ticker.object().setActive(false);
    ticker.startSequence(ticker.gameTime(2, 0.1));
    // No mark at all: the body did not even run to its first wait.
    EXPECT_TRUE(ticker.gameMarks.empty());
    EXPECT_EQ(world.scheduler().sequenceCount(), 0u);
}

// Chains of 29 waits of 0.06 s on the 1/60 s clock: every wait ends at its deadline counted
// from the previous deadline, so the chain ends in the first frame at or after 29 x 0.06 s =
// 1.74 s (frame 105), not 29 x 4 frames later (frame 116) as it would if each wait began anew
// at the frame that noticed the last one.
class Pacer : public eng::Cloneable<Pacer, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr int kSteps = 29;
    static constexpr double kStep = 0.06;
    int steps = 0;
    bool done = false;

    eng::Sequence gameWaits() {
        for (steps = 0; steps < kSteps; ++steps)
            co_await eng::wait(kStep);
        done = true;
    }
    eng::Sequence realWaits() {
        for (steps = 0; steps < kSteps; ++steps)
            co_await eng::waitRealtime(kStep);
        done = true;
    }
    // A wait of another kind between them: the next game wait counts from where it resumed.
    eng::Sequence afterAFrame() {
        co_await eng::nextFrame();
        // Counted from frame 1: 1.74 s is 104.4 frames, so the wait ends at 105.4 and is noticed
        // on frame 106.
        co_await eng::wait(kSteps * kStep);
        done = true;
    }
    // A sequence begun at a deadline counts its first wait from that deadline.
    eng::Sequence handsOn() {
        co_await eng::wait(kStep);
        startSequence(restOfTheChain());
    }
    eng::Sequence restOfTheChain() {
        // The 0.06 s waited in handsOn and 28 x 0.06 s here make 1.74 s again.
        co_await eng::wait((kSteps - 1) * kStep);
        done = true;
    }
    // A delayed call that arranges the next one.
    void Again() {
        // The first call comes from the invoke in the test case; the 29th sets done and arranges
        // no more, so there are 29 delays in all.
        if (++steps < kSteps) {
            invoke<&Pacer::Again>(static_cast<float>(kStep));
        } else {
            done = true;
        }
    }
};

const eng::ClassInfo& Pacer::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Pacer>("Pacer").operation<&Pacer::Again>("Again");
    return info;
}

TEST(Sequences, ChainedWaitsEndAtTheirDeadlinesCountedFromThePreviousOne) {
    struct Case {
        const char* name;
        std::function<void(Pacer&)> begin;
        int pausedFrames; // frames at time scale 0 in the middle of the chain
        // Steps taken by the time done is set. A pause of 30 frames moves it from 105 to 135 for
        // game time and not at all for real time.
        int endFrame;
    };
    const Case cases[] = {
        {"game time", [](Pacer& p) { p.startSequence(p.gameWaits()); }, 0, 105},
        {"real time", [](Pacer& p) { p.startSequence(p.realWaits()); }, 0, 105},
        {"real time, paused game", [](Pacer& p) { p.startSequence(p.realWaits()); }, 30, 105},
        {"game time, paused", [](Pacer& p) { p.startSequence(p.gameWaits()); }, 30, 135},
        {"after a frame wait", [](Pacer& p) { p.startSequence(p.afterAFrame()); }, 0, 106},
        {"begun at a deadline", [](Pacer& p) { p.startSequence(p.handsOn()); }, 0, 105},
        {"delayed calls", [](Pacer& p) { p.invoke<&Pacer::Again>(static_cast<float>(Pacer::kStep)); }, 0,
         105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Pacer& pacer = world.createObject("pacer").addComponent<Pacer>();
        c.begin(pacer);
        int frame = 0;
        // The cap of 400 steps turns a chain that never ends into a failed check instead of a
        // hang.
        while (!pacer.done && frame < 400) {
            // With pausedFrames at 30 this holds for frames 40 to 69, with 0 for none. The scale
            // is set before the step it applies to.
            const bool paused = frame >= 40 && frame < 40 + c.pausedFrames;
            world.setTimeScale(paused ? 0.0f : 1.0f);
            world.step(kFrame);
            ++frame;
        }
        EXPECT_EQ(frame, c.endFrame);
    }
}

TEST(Random, IntegerUpperBoundIsExclusiveAndFloatRangeIncludesBothEnds) {
    eng::Random random(13);
    // Both flags must be set within the 1000 draws, so a range that never reached 3 would fail
    // just as one that gave 4.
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
    // An empty range gives its lower bound back.
    EXPECT_EQ(random.range(5, 5), 5);
    eng::Random again(13);
    eng::Random other(13);
    EXPECT_EQ(again.range(0, 1000000), other.range(0, 1000000)) << "same seed, same draws";
}

} // namespace
