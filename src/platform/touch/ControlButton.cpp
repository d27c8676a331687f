/*
 * Counts a button's presses until the router takes them, and enters and leaves the ControlRegistry
 * as the button is enabled and disabled.
 */
#include "platform/touch/ControlButton.h"

#include "platform/touch/ControlRegistry.h"

namespace touch {

const eng::ClassInfo& ControlButton::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<ControlButton>("ControlButton").inherit(ui::Button::staticClassInfo());
    return info;
}

int ControlButton::takePresses() {
    const int presses = touch_.presses;
    touch_.presses = 0;
    return presses;
}

void ControlButton::pressAt(eng::Vec2 screenPoint) {
    ++touch_.presses;
    ui::Button::pressAt(screenPoint);
}

void ControlButton::onEnable() {
    ui::Button::onEnable();
    ControlRegistry::enter(*this);
}

void ControlButton::onDisable() {
    ControlRegistry::leave(*this);
    ui::Button::onDisable();
    // Neither the finger nor uncollected presses outlive a disable, so the button starts idle when
    // enabled again.
    release();
    touch_.presses = 0;
}

} // namespace touch
