/*
 * Builds the box collider's class record once, on first request, then shares it.
 */
#include "platform/physics/BoxCollider.h"

namespace physics {

const eng::ClassInfo& BoxCollider::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<BoxCollider>("BoxCollider");
    return info;
}

} // namespace physics
