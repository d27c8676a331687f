/*
 * Keeps the control registry in step with the panel's state: enabling the panel enters it and
 * disabling takes it out again.
 */
#include "platform/touch/PointerPanel.h"

#include "platform/touch/ControlRegistry.h"

namespace touch {

const eng::ClassInfo& PointerPanel::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<PointerPanel>("PointerPanel");
    return info;
}

void PointerPanel::onEnable() {
    ControlRegistry::enter(*this);
}

void PointerPanel::onDisable() {
    ControlRegistry::leave(*this);
}

} // namespace touch
