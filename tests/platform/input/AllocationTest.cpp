// Counts heap allocations in this test binary, to hold the per-frame input step to none.
#include "platform/input/InputState.h"

#include "AllocationCounter.h"
#include <gtest/gtest.h>

namespace {

TEST(Allocation, FeedingAndAdvancingFramesAllocatesNothing) {
    input::InputState state;
    const size_t before = bench::allocationCount();
    for (int frame = 0; frame < 100; ++frame) {
        state.beginTouch(frame % 12, {1.0f * frame, 2.0f});
        state.moveTouch((frame + 5) % 12, {3.0f, 1.0f * frame});
        if (frame % 3 == 0) state.endTouch((frame + 7) % 12);
        state.pressPointer({4.0f, 5.0f});
        if (frame % 2 == 0) state.releasePointer();
        state.advanceFrame();
    }
    EXPECT_EQ(bench::allocationCount() - before, 0u);
}

} // namespace
