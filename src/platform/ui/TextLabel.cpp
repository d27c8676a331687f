/*
 * Registers TextLabel with the engine under its name, without any fields.
 */
#include "platform/ui/TextLabel.h"

namespace ui {

const eng::ClassInfo& TextLabel::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<TextLabel>("TextLabel");
    return info;
}

} // namespace ui
