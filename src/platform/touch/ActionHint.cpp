/*
 * Rewrites a prompt's caption, as its plain text plus the key's name in brackets, whenever the
 * device in use differs from the one last written.
 */
#include "platform/touch/ActionHint.h"

#include "platform/engine/World.h"
#include "platform/input/DeviceBindings.h"
#include "platform/ui/TextLabel.h"

namespace touch {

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
    // Leaving before shownFor_ is set makes the next frame try again, until the caption resolves.
    if (label == nullptr) return;
    shownFor_ = static_cast<int>(device);
    label->text = text;
    const std::string_view key = input::keyName(action, device);
    if (key.empty()) return;
    label->text.append(" (").append(key).append(")");
}

} // namespace touch
