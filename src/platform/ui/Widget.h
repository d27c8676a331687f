#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace ui {

// Base of every screen widget. A widget is shown while its component is enabled and its object
// is active in the hierarchy; the model keeps no other visibility state.
//
// Layout: `rect` places the widget inside the rectangle of the nearest ancestor object that
// carries a widget (its first widget), or inside the screen when there is none. Objects without
// widgets in between are transparent to layout. Keep one widget per object where you can;
// when an object has several, its children lay out inside the first one's rectangle.
//
// Draw order: objects in hierarchy order (parents before children, siblings in order, roots in
// order) and, on one object, components in order; later draws on top. A top-level widget (one
// with no widget ancestor) can lift itself and everything below it above the rest with a
// higher `sortOrder`; nested widgets ignore theirs.
class Widget : public eng::Component {
public:
    Widget() = default;
    Widget(const Widget& other) = default;

    RectLayout rect;
    // Whether the widget takes part in hit tests (catches presses, and blocks those behind it).
    bool raycastTarget = false;
    int sortOrder = 0;

    // The widget's rectangle in screen pixels, origin at the bottom left.
    Rect screenRect() const;
    // Enabled, on an object that is active in the hierarchy and not being destroyed.
    bool visible() const;
};

} // namespace ui
