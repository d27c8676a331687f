#include "platform/touch/ControlButton.h"

#include "platform/touch/ControlRegistry.h"

namespace touch {

const eng::ClassInfo& ControlButton::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<ControlButton>("ControlButton").inherit(ui::Button::staticClassInfo());
    return info;
}

int ControlButton::takePresses() {
    const int presses = presses_;
    presses_ = 0;
    return presses;
}

void ControlButton::pressAt(eng::Vec2 screenPoint) {
    ++presses_;
    ui::Button::pressAt(screenPoint);
}

void ControlButton::onEnable() {
    ui::Button::onEnable();
    ControlRegistry::enter(*this);
}

void ControlButton::onDisable() {
    ControlRegistry::leave(*this);
    ui::Button::onDisable();
    release();
    presses_ = 0;
}

} // namespace touch
