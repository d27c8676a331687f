/*
 * Asks the world, when it starts, to keep this object across scene loads.
 */
#include "frontend/KeepAlive.h"

#include "platform/engine/World.h"

const eng::ClassInfo& KeepAlive::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<KeepAlive>("KeepAlive");
    return info;
}

void KeepAlive::start() {
    world().keepAlive(object());
}
