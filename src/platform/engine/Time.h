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

} // namespace eng
