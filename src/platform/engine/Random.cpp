/*
 * Draws integers and floats from the one engine; an empty range returns its minimum without
 * drawing, so the sequence does not advance.
 */
#include "platform/engine/Random.h"

namespace eng {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The difference is taken in 64 bits because it can exceed an int: from -2147483648 to
    // 2147483647 it is 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick(engine_)));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 2^24 + 1 evenly spaced steps include both ends exactly.
    constexpr uint32_t kSteps = 1u << 24;
    // For the range 0 to 10, a pick of 8388608 gives t = 0.5 and the value 5.
    std::uniform_int_distribution<uint32_t> pick(0, kSteps);
    const double t = static_cast<double>(pick(engine_)) / kSteps;
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    return static_cast<float>(value);
}

} // namespace eng
