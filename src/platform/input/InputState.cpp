/*
 * Turns raw finger and pointer events into a view that holds still for a frame. The feed methods
 * edit only the live fingers and the pending pointer flags; advanceFrame() then rebuilds the
 * reported touches and button states from them. A lift or release that falls in the same frame as
 * its start stays recorded and comes out one frame later.
 */
#include "platform/input/InputState.h"

namespace input {

const Touch& InputState::touch(int index) const {
    // Static, so the returned reference outlives the call.
    static const Touch kNone{};
    if (index < 0 || static_cast<size_t>(index) >= frameCount_) return kNone;
    return frame_[static_cast<size_t>(index)];
}

// Lifted fingers are skipped, so an id reused before its end is reported gets a second entry and
// the first still ends properly.
InputState::Finger* InputState::findDown(int fingerId) {
    for (size_t i = 0; i < fingerCount_; ++i) {
        Finger& finger = fingers_[i];
        if (finger.fingerId == fingerId && !finger.lifted) return &finger;
    }
    return nullptr;
}

void InputState::beginTouch(int fingerId, eng::Vec2 position) {
    if (Finger* finger = findDown(fingerId)) {
        finger->position = position;
        return;
    }
    // Lifted fingers keep their slot until the frame after their end was reported, so they count
    // towards the limit too.
    if (fingerCount_ == kMaxTouches) return;
    fingers_[fingerCount_++] = Finger{fingerId, position, position, false, false, false, false};
}

void InputState::moveTouch(int fingerId, eng::Vec2 position) {
    if (Finger* finger = findDown(fingerId)) finger->position = position;
}

void InputState::endTouch(int fingerId) {
    if (Finger* finger = findDown(fingerId)) finger->lifted = true;
}

void InputState::endTouch(int fingerId, eng::Vec2 position) {
    if (Finger* finger = findDown(fingerId)) {
        finger->position = position;
        finger->lifted = true;
    }
}

void InputState::cancelTouch(int fingerId) {
    if (Finger* finger = findDown(fingerId)) {
        finger->lifted = true;
        finger->canceled = true;
    }
}

void InputState::pressPointer(eng::Vec2 position) {
    pointerLive_ = position;
    // A repeated press while the button is down only moves the pointer.
    if (pointerDown_) return;
    pointerDown_ = true;
    pressPending_ = true;
}

void InputState::movePointer(eng::Vec2 position) {
    pointerLive_ = position;
}

void InputState::releasePointer() {
    if (!pointerDown_) return;
    pointerDown_ = false;
    releasePending_ = true;
}

void InputState::releasePointer(eng::Vec2 position) {
    pointerLive_ = position;
    releasePointer();
}

// Fingers are marked canceled rather than erased, so readers still see each one end; those already
// lifted keep their own ending.
void InputState::reset() {
    for (size_t i = 0; i < fingerCount_; ++i) {
        if (!fingers_[i].lifted) {
            fingers_[i].lifted = true;
            fingers_[i].canceled = true;
        }
    }
    releasePointer();
}

void InputState::advanceFrame() {
    // Fingers whose end was reported last frame are gone now; the rest keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < fingerCount_; ++i) {
        if (!fingers_[i].gone) fingers_[kept++] = fingers_[i];
    }
    fingerCount_ = kept;

    frameCount_ = 0;
    for (size_t i = 0; i < fingerCount_; ++i) {
        Finger& finger = fingers_[i];
        Touch& touch = frame_[frameCount_++];
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        if (!finger.reported) {
            // A finger that landed and lifted between two frames still begins first.
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = eng::Vec2(0.0f);
            finger.reported = true;
        } else {
            // Moves between frames add up: reported at x = 10, then moved to 14 and 19, the finger
            // reads one Moved with a delta of 9.
            touch.deltaPosition = finger.position - finger.reportedPosition;
            // Lifting wins over moving; the last movement still shows in deltaPosition.
            if (finger.lifted) {
                touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                finger.gone = true;
            } else if (finger.position != finger.reportedPosition) {
                touch.phase = TouchPhase::Moved;
            } else {
                touch.phase = TouchPhase::Stationary;
            }
        }
        finger.reportedPosition = finger.position;
    }

    pointerPosition_ = pointerLive_;
    pointerPressed_ = false;
    pointerReleased_ = false;
    // One button change per frame. From a released button, down, up, down before one frame reads
    // pressed, released and pressed over three frames.
    if (pressPending_) {
        pointerPressed_ = true;
        pointerHeld_ = true;
        pressPending_ = false;
        // A release that came before this frame shows in the next one.
    } else if (releasePending_) {
        pointerReleased_ = true;
        pointerHeld_ = false;
        releasePending_ = false;
        // Pressed again after that release, before this frame: the press shows next frame.
        if (pointerDown_) pressPending_ = true;
    }
}

} // namespace input
