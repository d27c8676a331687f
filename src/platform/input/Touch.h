#pragma once

#include "platform/engine/Math.h"

namespace input {

enum class TouchPhase {
    Began,      // the finger landed since the last frame
    Moved,      // it moved since the last frame
    Stationary, // it stayed where it was
    Ended,      // it lifted since the last frame (reported once, then gone)
    Canceled,   // the system took it away (reported once, then gone)
};

// One finger on the screen as a frame sees it. Positions are screen pixels, origin at the
// bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    eng::Vec2 position{0.0f};
    eng::Vec2 deltaPosition{0.0f}; // since the last frame; zero in the frame it began
};

} // namespace input
