/*
 * Registers WorldText with the engine and decides whether it shows.
 */
#include "platform/ui/WorldText.h"

#include "platform/engine/SceneObject.h"

namespace ui {

const eng::ClassInfo& WorldText::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<WorldText>("WorldText");
    return info;
}

bool WorldText::visible() const {
    // Attachment is tested first, so object() is asked only of an attached component.
    return isAttached() && enabled() && object().activeInHierarchy() && !object().destroyed();
}

} // namespace ui
