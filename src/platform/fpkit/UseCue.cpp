/*
 * Registers UseCue and its litWith reference by name for the class system.
 */
#include "platform/fpkit/UseCue.h"

namespace fpkit {

const eng::ClassInfo& UseCue::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<UseCue>("UseCue").field<&UseCue::litWith>("litWith");
    return info;
}

} // namespace fpkit
