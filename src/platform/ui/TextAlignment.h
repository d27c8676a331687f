#pragma once

namespace ui {

// Where text sits inside its rectangle (screen labels) or around its origin (world text).
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

} // namespace ui
