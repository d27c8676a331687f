/*
 * Supplies Image's class info, built on first request and reused.
 */
#include "platform/ui/Image.h"

namespace ui {

const eng::ClassInfo& Image::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Image>("Image");
    return info;
}

} // namespace ui
