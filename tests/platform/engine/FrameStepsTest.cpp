// The tests' frame steps: a wait that never ends must fail, and a span of seconds is the
// nearest whole number of frames.
#include "support/FrameSteps.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FrameSteps, SecondsAreTheNearestWholeFrames) {
    struct Case {
        double seconds;
        uint64_t frames;
    };
    // At 60 frames a second 0.5 s is 30 frames. A product such as 4.1 * 60 can fall just below 246
    // in floating point, and cutting it off would lose a frame, hence the rounding.
    for (const Case& c : {Case{0.0, 0}, Case{0.5, 30}, Case{2.1, 126}, Case{4.1, 246}, Case{0.3, 18}}) {
        SCOPED_TRACE(c.seconds);
        eng::World world;
        testsupport::stepSeconds(world, c.seconds);
        EXPECT_EQ(world.time().frameCount, c.frames);
    }
}

TEST(FrameSteps, StepUntilStopsOnTheFrameTheConditionHolds) {
    eng::World world;
    // Makes a condition that holds from the given frame on. The frame is captured by value because
    // the returned lambda outlives the call.
    const auto atFrame = [&world](uint64_t frame) {
        return [&world, frame] { return world.time().frameCount >= frame; };
    };
    EXPECT_TRUE(testsupport::stepUntil(world, atFrame(0), 1.0, "nothing"));
    EXPECT_EQ(world.time().frameCount, 0u) << "a condition that holds already takes no frame";
    EXPECT_TRUE(testsupport::stepUntil(world, atFrame(45), 1.0, "frame 45"));
    EXPECT_EQ(world.time().frameCount, 45u);
    // The limit counts from this call: 45 + 60 = 105, so the condition must still be tested after
    // the last frame allowed.
    EXPECT_TRUE(testsupport::stepUntil(world, atFrame(105), 1.0, "the last frame of the limit"));
}

TEST(FrameSteps, StepUntilFailsAfterItsLimitNamingWhatItWaitedFor) {
    eng::World world;
    const ::testing::AssertionResult result = testsupport::stepUntil(
        world, [] { return false; }, 0.5, "the ad to load");
    EXPECT_FALSE(result);
    EXPECT_EQ(world.time().frameCount, 30u);
    EXPECT_EQ(std::string(result.message()), "still waiting for the ad to load after 0.5 s (30 frames)");
}

} // namespace
