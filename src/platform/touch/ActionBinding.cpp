/*
 * Keeps a binding listed in the world's ControlRegistry only while it is enabled, so boundButton
 * considers no disabled bindings.
 */
#include "platform/touch/ActionBinding.h"

#include "platform/touch/ControlRegistry.h"

namespace touch {

const eng::ClassInfo& ActionBinding::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<ActionBinding>("ActionBinding");
    return info;
}

void ActionBinding::onEnable() {
    ControlRegistry::enter(*this);
}

void ActionBinding::onDisable() {
    ControlRegistry::leave(*this);
}

} // namespace touch
