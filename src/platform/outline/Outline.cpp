/*
 * Registers Outline by name, without exposing fields or operations.
 */
#include "platform/outline/Outline.h"

namespace outline {

const eng::ClassInfo& Outline::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Outline>("Outline");
    return info;
}

} // namespace outline
