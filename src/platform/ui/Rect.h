#pragma once

#include "platform/engine/Math.h"

namespace ui {

// A screen rectangle in pixels, origin at the bottom left (the same space as
// eng::Camera::worldToScreenPoint).
struct Rect {
    eng::Vec2 min{0.0f};
    eng::Vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    eng::Vec2 size() const { return max - min; }
    eng::Vec2 center() const { return (min + max) * 0.5f; }
    // Half-open on the top and right edges, so two rectangles that share an edge never both
    // contain a point on it.
    bool contains(eng::Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;

    // A rectangle given from the screen's top-left corner with y downwards, as window systems
    // and the ads SDK give them, on a screen `screenHeight` tall.
    static Rect fromTopLeft(float x, float y, float width, float height, float screenHeight) {
        return Rect{{x, screenHeight - y - height}, {x + width, screenHeight - y}};
    }
};

// Where a widget sits inside its parent's rectangle: the anchors are fractions (0..1) of the
// parent's rectangle, the offsets are pixels added to the anchored corners. The default fills
// the parent.
struct RectLayout {
    eng::Vec2 anchorMin{0.0f, 0.0f};
    eng::Vec2 anchorMax{1.0f, 1.0f};
    eng::Vec2 offsetMin{0.0f, 0.0f};
    eng::Vec2 offsetMax{0.0f, 0.0f};

    Rect resolve(const Rect& parent) const {
        const eng::Vec2 size = parent.size();
        return Rect{parent.min + anchorMin * size + offsetMin, parent.min + anchorMax * size + offsetMax};
    }

    // Fills the parent, inset by `inset` pixels on every side.
    static RectLayout fill(float inset = 0.0f) {
        return RectLayout{{0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset}};
    }
    // A fixed-size box whose `pivot` (fraction of the box) sits `position` pixels from the
    // anchor point `anchor` (fraction of the parent).
    static RectLayout anchored(eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 position = {0.0f, 0.0f},
                               eng::Vec2 pivot = {0.5f, 0.5f}) {
        return RectLayout{anchor, anchor, position - size * pivot,
                          position + size * (eng::Vec2(1.0f) - pivot)};
    }
};

} // namespace ui
