/*
 * Registers Lighting with the engine, once, on the first call.
 */
#include "platform/visual/Lighting.h"

namespace visual {

const eng::ClassInfo& Lighting::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Lighting>("Lighting");
    return info;
}

} // namespace visual
