/*
 * Holds the Component members that need the full World and ClassInfo types.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ClassInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace eng {

void Component::setEnabled(bool enabled) {
    // Without an object there is no world to tell, so only the flag changes.
    if (engine_.object == nullptr) {
        enabled_ = enabled;
        return;
    }
    engine_.object->world().setEnabled(*this, enabled);
}

const ClassInfo& Component::classInfo() const {
    static const ClassInfo info("Component");
    return info;
}

} // namespace eng
