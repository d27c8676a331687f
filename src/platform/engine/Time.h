#pragma once

#include <cstdint>

namespace eng {

// The engine's clocks. Game time follows the time scale; real time does not.
struct Time {
    double time = 0.0;      // game time since the world began, seconds
    double realtime = 0.0;  // unscaled time since the world began, seconds
    float deltaTime = 0.0f; // this frame's game time step
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
};

// A deadline counts as reached when the clock is this close before it: the clocks are sums of
// frame times, so a deadline that falls on a frame's end can come out a rounding error late.
inline constexpr double kDeadlineTolerance = 1e-9;

} // namespace eng
