#include "platform/touch/ControlButton.h"

namespace touch {

std::string_view actionName(Action action) {
    switch (action) {
    case Action::PickUp:
        return "pickup";
    case Action::Drop:
        return "drop";
    case Action::Throw:
        return "throw";
    case Action::Place:
        return "place";
    case Action::Run:
        return "run";
    case Action::Jump:
        return "jump";
    case Action::Mission:
        return "mission";
    case Action::Way:
        return "way";
    case Action::Pause:
        return "pause";
    case Action::Close:
        return "close";
    case Action::Count:
        break;
    }
    return "";
}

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

void ControlButton::onDisable() {
    release();
    touch_.presses = 0;
}

} // namespace touch
