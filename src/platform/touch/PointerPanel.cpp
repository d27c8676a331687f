/*
 * Supplies PointerPanel's class info, built on the first request and reused.
 */
#include "platform/touch/PointerPanel.h"

namespace touch {

const eng::ClassInfo& PointerPanel::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<PointerPanel>("PointerPanel");
    return info;
}

} // namespace touch
