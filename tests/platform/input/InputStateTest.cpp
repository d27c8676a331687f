/*
 * Feeds touch and pointer events into the input state between world steps and checks what each
 * frame then shows. Events queue up until the step, where the input system registered in the world
 * makes them readable. A press or touch that starts and ends between two steps is spread over two
 * frames, so neither half is lost. The last test covers the system's lifetime instead of its
 * events.
 */
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using input::TouchPhase;

// Member order matters: the system registers its state as a service while it is constructed, so
// the state reference can be looked up only after it. Destruction runs in reverse, so the system
// goes before the world it is registered in.
struct InputTest : ::testing::Test {
    eng::World world;
    input::InputSystem system{world};
    input::InputState& state = *world.service<input::InputState>();

    void frame() { world.step(testsupport::kFrame); }
    // Keeps the order of the touches, so one comparison checks their number, order and phases.
    std::vector<TouchPhase> phases() const {
        std::vector<TouchPhase> out;
        for (const input::Touch& t : state.touches())
            out.push_back(t.phase);
        return out;
    }
};

TEST_F(InputTest, TouchHeldAcrossFramesBeginsExactlyOnce) {
    state.beginTouch(3, {100.0f, 200.0f});
    int began = 0;
    std::vector<TouchPhase> seen;
    for (int i = 0; i < 5; ++i) {
        frame();
        // Asserted rather than expected, because the next lines read touch 0.
        ASSERT_EQ(state.touchCount(), 1);
        seen.push_back(state.touch(0).phase);
        began += state.touch(0).phase == TouchPhase::Began ? 1 : 0;
    }
    EXPECT_EQ(began, 1);
    EXPECT_EQ(seen,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary,
                                       TouchPhase::Stationary, TouchPhase::Stationary}));
    EXPECT_EQ(state.touch(0).fingerId, 3);
}

TEST_F(InputTest, TouchMovesEndsAndIsGoneTheFrameAfter) {
    state.beginTouch(0, {10.0f, 10.0f});
    frame();
    state.moveTouch(0, {15.0f, 12.0f});
    frame();
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.touch(0).deltaPosition, eng::Vec2(5.0f, 2.0f));
    // No move was fed before this step, so the phase falls back to Stationary and the delta to
    // zero instead of repeating (5, 2).
    frame();
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(state.touch(0).deltaPosition, eng::Vec2(0.0f));
    // Ending a touch may carry a last position, which must still show in the Ended frame.
    state.endTouch(0, {16.0f, 12.0f});
    frame();
    EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.touch(0).position, eng::Vec2(16.0f, 12.0f));
    // An ended touch stays listed for one frame, then its entry is dropped.
    frame();
    EXPECT_EQ(state.touchCount(), 0);
}

// Both events arrive before one step. Began must still get a frame of its own, so the end waits
// for the next one.
TEST_F(InputTest, QuickTapBetweenFramesStillBeginsThenEnds) {
    state.beginTouch(1, {50.0f, 50.0f});
    state.endTouch(1);
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    frame();
    EXPECT_TRUE(phases().empty());
}

TEST_F(InputTest, SecondFingerComesAfterTheFirstAndCancelIsReportedOnce) {
    state.beginTouch(7, {1.0f, 1.0f});
    frame();
    state.beginTouch(8, {2.0f, 2.0f});
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
    EXPECT_EQ(state.touch(1).fingerId, 8);
    state.cancelTouch(7);
    frame();
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Stationary}));
    frame();
    // With finger 7 gone, finger 8 moves down from index 1 to 0. An index is therefore not a
    // lasting identity; fingerId is.
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touch(0).fingerId, 8);
    EXPECT_EQ(state.touch(5).fingerId, 0); // out of range reads as a default touch
}

TEST_F(InputTest, MoreFingersThanTheCapacityAreIgnored) {
    for (int id = 0; id < 12; ++id)
        state.beginTouch(id, {0.0f, 0.0f});
    frame();
    // Holds only while the capacity is at most the 12 fingers begun above.
    EXPECT_EQ(state.touchCount(), static_cast<int>(input::InputState::kMaxTouches));
}

TEST_F(InputTest, PointerPressShowsForOneFrameAndAQuickClickIsNotLost) {
    state.pressPointer({30.0f, 40.0f});
    frame();
    EXPECT_TRUE(state.pointerPressedThisFrame());
    EXPECT_TRUE(state.pointerHeld());
    EXPECT_EQ(state.pointerPosition(), eng::Vec2(30.0f, 40.0f));
    frame();
    EXPECT_FALSE(state.pointerPressedThisFrame());
    EXPECT_TRUE(state.pointerHeld());
    state.releasePointer();
    frame();
    EXPECT_TRUE(state.pointerReleasedThisFrame());
    EXPECT_FALSE(state.pointerHeld());

    state.pressPointer({1.0f, 1.0f});
    // Released before any step: the press shows in the first frame and the release is put off to
    // the second.
    state.releasePointer();
    frame();
    EXPECT_TRUE(state.pointerPressedThisFrame());
    EXPECT_FALSE(state.pointerReleasedThisFrame());
    frame();
    EXPECT_FALSE(state.pointerPressedThisFrame());
    EXPECT_TRUE(state.pointerReleasedThisFrame());
    frame();
    EXPECT_FALSE(state.pointerReleasedThisFrame());
}

TEST(InputSystem, RemovesItselfAndItsServiceWhenGone) {
    eng::World world;
    {
        input::InputSystem system(world);
        EXPECT_EQ(world.service<input::InputState>(), &system.state());
    }
    EXPECT_EQ(world.service<input::InputState>(), nullptr);
    world.step(0.1f); // no dangling system
}

} // namespace
