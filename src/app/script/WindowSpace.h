#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace script {

// A rectangle in whole window pixels, origin at the window's top left and y downwards: where a
// program's mouse events land.
struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowBox&, const WindowBox&) = default;
};

// The layout screen (widgets and ads, origin bottom left) as the window shows it, scaled to the
// window's size. Without a window, the window is the layout screen itself.
struct WindowSpace {
    eng::Vec2 layout{1280.0f, 720.0f};
    eng::Vec2 window{1280.0f, 720.0f};

    WindowBox toWindow(const ui::Rect& rect) const;
};

} // namespace script
