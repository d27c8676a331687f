/*
 * Supplies Panel's class info, built on first request and reused.
 */
#include "platform/ui/Panel.h"

namespace ui {

const eng::ClassInfo& Panel::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Panel>("Panel");
    return info;
}

} // namespace ui
