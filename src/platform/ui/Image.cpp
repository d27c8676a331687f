#include "platform/ui/Image.h"

namespace ui {

const eng::ClassInfo& Image::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Image>("Image");
    return info;
}

const eng::ClassInfo& Panel::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Panel>("Panel");
    return info;
}

} // namespace ui
