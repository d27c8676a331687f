#pragma once

#include "platform/ui/PressResult.h"
#include "platform/ui/Widget.h"

namespace ui {

// A widget the player acts on: button, slider, input field. Presses land on the top-most
// widget under the point that is a raycast target and go to the nearest selectable on its
// object or above it, so a label or icon inside a button forwards its presses to the button.
class Selectable : public Widget {
public:
    Selectable() { raycastTarget = true; }
    Selectable(const Selectable& other) = default;

    bool interactable = true;

    // Shown and interactable.
    bool acceptsInput() const { return interactable && visible(); }

    // Acts on a press at `screenPoint` (inside the widget's rectangle, or its centre when a
    // script presses the widget by name). Only called when acceptsInput().
    virtual void pressAt(eng::Vec2 screenPoint) = 0;
};

} // namespace ui
