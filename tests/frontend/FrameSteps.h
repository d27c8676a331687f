#pragma once

#include "platform/engine/World.h"

#include <cmath>

namespace frontendtest {

constexpr float kFrame = 1.0f / 60.0f;

// Steps whole frames worth `seconds` of unscaled time.
inline void runFrames(eng::World& world, double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i)
        world.step(kFrame);
}

} // namespace frontendtest
