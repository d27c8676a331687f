/*
 * Provides the class record of a marker component without behaviour of its own.
 */
#include "platform/touch/ControlsLayer.h"

namespace touch {

const eng::ClassInfo& ControlsLayer::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<ControlsLayer>("ControlsLayer");
    return info;
}

} // namespace touch
