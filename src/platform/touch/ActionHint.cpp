#include "platform/touch/ActionHint.h"

#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"

namespace touch {

// The bindings that SdlInput reads the keyboard and the pad with.
std::string_view keyName(Action action, InputDevice device) {
    if (device == InputDevice::KeyboardMouse) {
        switch (action) {
        case Action::PickUp:
            return "E";
        case Action::Drop:
            return "Q";
        case Action::Throw:
            return "G";
        case Action::Place:
            return "F";
        case Action::Run:
            return "Shift";
        case Action::Jump:
            return "Space";
        case Action::Mission:
            return "M";
        case Action::Way:
            return "Tab";
        case Action::Pause:
            return "Esc";
        case Action::Close:
        case Action::Count:
            break;
        }
    } else if (device == InputDevice::Pad) {
        switch (action) {
        case Action::PickUp:
            return "X";
        case Action::Drop:
        case Action::Close:
            return "B";
        case Action::Throw:
            return "RB";
        case Action::Place:
            return "Y";
        case Action::Run:
            return "LB";
        case Action::Jump:
            return "A";
        case Action::Mission:
            return "Back";
        case Action::Way:
            return "D-pad up";
        case Action::Pause:
            return "Start";
        case Action::Count:
            break;
        }
    }
    return {};
}

const eng::ClassInfo& ActionHint::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<ActionHint>("ActionHint").field<&ActionHint::caption>("caption");
    return info;
}

void ActionHint::update() {
    const DeviceInUse* inUse = world().service<DeviceInUse>();
    const InputDevice device = inUse != nullptr ? inUse->device : InputDevice::Touch;
    if (static_cast<int>(device) == shownFor_) return;
    ui::TextLabel* label = caption.get();
    if (label == nullptr) return;
    shownFor_ = static_cast<int>(device);
    label->text = text;
    const std::string_view key = keyName(action, device);
    if (key.empty()) return;
    label->text.append(" (").append(key).append(")");
}

} // namespace touch
