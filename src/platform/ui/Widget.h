#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Rect.h"

#include <optional>

namespace ui {

// How a widget's object turns its picture in the screen plane: where its right and up axes
// point (screen pixels, y up). The painter turns the picture about the widget's centre; hit
// tests keep to the unturned rectangle.
struct ScreenTurn {
    eng::Vec2 right{1.0f, 0.0f};
    eng::Vec2 up{0.0f, 1.0f};

    eng::Vec2 apply(eng::Vec2 v) const { return right * v.x + up * v.y; }
    bool isIdentity() const { return right == eng::Vec2(1.0f, 0.0f) && up == eng::Vec2(0.0f, 1.0f); }
};

// Base of every screen widget. A widget is shown while its component is enabled and its object
// is active in the hierarchy; the model keeps no other visibility state.
//
// Layout: `rect` places the widget inside the rectangle of the nearest ancestor object that
// carries a widget (its first widget), or inside the screen's safe area (ui/SafeArea.h) when
// there is none, so that no banner or screen notch hides a control. Objects without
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
    // Where the widget sits instead on a short screen (ui/LayoutHeight.h) when `rect` would not
    // fit there or would put it under its neighbours.
    std::optional<RectLayout> compactRect;
    // On a short screen, while the object `givesWayTo` shows (a panel that needs the room this
    // widget takes there), the widget and everything its object holds are neither drawn nor hit.
    // Read on the first widget of an object; the object itself stays active all the while.
    eng::ObjectRef givesWayTo;
    // Whether the widget takes part in hit tests (catches presses, and blocks those behind it).
    bool raycastTarget = false;
    int sortOrder = 0;
    // A top-level backdrop that must cover the whole screen, banners and insets included, lays
    // out in the screen instead of the safe area. Nested widgets ignore it.
    bool coversWholeScreen = false;
    // A top-level modal backdrop (pause, loading): while it shows, the safe area keeps the value
    // it had, so that an ad coming up with it does not move what it dims. What it shows itself
    // lays out inside it. Nested widgets ignore it.
    bool holdsSafeArea = false;

    // The widget's rectangle in screen pixels, origin at the bottom left.
    Rect screenRect() const;
    // The layout it takes on a screen of `screenSize`: `compactRect` or `rect`.
    const RectLayout& layoutOn(eng::Vec2 screenSize) const;
    // Whether it steps aside for `givesWayTo` on a screen of `screenSize`.
    bool givesWayOn(eng::Vec2 screenSize) const;
    // Enabled, on an object that is active in the hierarchy and not being destroyed.
    bool visible() const;
    // The turn of the widget's object within its widget tree (seen from the front of the screen).
    ScreenTurn screenTurn() const;
};

// The component as a widget, or null: what dynamic_cast says, remembered for each concrete
// class. The widget walks ask it of every component of every object, and a dynamic_cast that
// fails compares the names of the classes on the way.
Widget* asWidget(eng::Component* component);
const Widget* asWidget(const eng::Component* component);

} // namespace ui
