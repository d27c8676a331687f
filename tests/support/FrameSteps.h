#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <string_view>

namespace testsupport {

// The fixed frame of headless runs: 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

// What the steps drive: a world, a game host, or a fixture whose frame does more (events first).
template <class T>
concept FrameStepped = requires(T& target) {
    target.step(kFrame);
};

// The whole frames in `seconds`, to the nearest.
inline int framesIn(double seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

// Frames of another length are for tests of what depends on it.
template <FrameStepped T> void stepFrames(T& target, int frames, float frameSeconds = kFrame) {
    for (int i = 0; i < frames; ++i)
        target.step(frameSeconds);
}

// Steps the whole frames worth `seconds` of unscaled time.
template <FrameStepped T> void stepSeconds(T& target, double seconds) {
    stepFrames(target, framesIn(seconds));
}

// Steps until `done()` holds (asked before every frame and once more at the end), for at most
// `limitSeconds`. The failure names what never happened: ASSERT_TRUE(stepUntil(...)).
template <FrameStepped T, std::predicate Done>
[[nodiscard]] ::testing::AssertionResult stepUntil(T& target, Done&& done, double limitSeconds,
                                                   std::string_view what) {
    const int limit = framesIn(limitSeconds);
    for (int i = 0; i < limit && !done(); ++i)
        target.step(kFrame);
    if (done()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "still waiting for " << what << " after " << limitSeconds << " s (" << limit << " frames)";
}

} // namespace testsupport
