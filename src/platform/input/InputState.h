#pragma once

#include "platform/input/Touch.h"

#include <array>
#include <cstddef>
#include <span>

namespace input {

// Touch and pointer state as the current frame sees it: a world service
// (world.service<input::InputState>()), read by behaviours in any step of the frame.
//
// The runner (or a test) feeds raw events at any time between frames with the feed methods;
// advanceFrame(), run by InputSystem at the start of every frame, turns what happened since
// the last frame into this frame's view. Nothing is lost between frames: a touch that begins
// and ends before a frame reads Began in one frame and Ended in the next, and likewise a quick
// click reads pressed in one frame and released in the next.
//
// Fixed capacity, no allocation: at most kMaxTouches fingers; more are ignored.
class InputState {
public:
    static constexpr size_t kMaxTouches = 10;

    // --- reading (this frame) -----------------------------------------------------------
    int touchCount() const { return static_cast<int>(frameCount_); }
    // The touch at `index` (0 is the earliest finger still down); a default touch when out of
    // range.
    const Touch& touch(int index) const;
    std::span<const Touch> touches() const { return {frame_.data(), frameCount_}; }

    bool pointerPressedThisFrame() const { return pointerPressed_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerReleasedThisFrame() const { return pointerReleased_; }
    eng::Vec2 pointerPosition() const { return pointerPosition_; }

    // --- feeding (between frames) -------------------------------------------------------
    // A finger lands. A finger that is already down just moves.
    void beginTouch(int fingerId, eng::Vec2 position);
    void moveTouch(int fingerId, eng::Vec2 position);
    void endTouch(int fingerId);
    void endTouch(int fingerId, eng::Vec2 position);
    void cancelTouch(int fingerId);
    void pressPointer(eng::Vec2 position);
    void movePointer(eng::Vec2 position);
    void releasePointer();
    void releasePointer(eng::Vec2 position);
    // Forgets every finger and the pointer button at once (focus lost).
    void reset();

    // --- frame --------------------------------------------------------------------------
    void advanceFrame();

private:
    struct Finger {
        int fingerId = 0;
        eng::Vec2 position{0.0f};
        eng::Vec2 reportedPosition{0.0f};
        bool reported = false; // has been seen by a frame (its Began is out)
        bool lifted = false;
        bool canceled = false;
        bool gone = false; // its Ended or Canceled is out: drop at the next frame
    };

    Finger* findDown(int fingerId);

    std::array<Finger, kMaxTouches> fingers_{};
    size_t fingerCount_ = 0;
    std::array<Touch, kMaxTouches> frame_{};
    size_t frameCount_ = 0;

    eng::Vec2 pointerLive_{0.0f};
    bool pointerDown_ = false;    // the raw button
    bool pressPending_ = false;   // pressed since the last frame
    bool releasePending_ = false; // released since the last frame
    bool pointerPressed_ = false;
    bool pointerHeld_ = false;
    bool pointerReleased_ = false;
    eng::Vec2 pointerPosition_{0.0f};
};

} // namespace input
