/*
 * Picks one of two uniform scales by whether the screen counts as short, and applies it to the
 * object when enabled and on each update.
 */
#include "platform/ui/CompactScale.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/LayoutHeight.h"

namespace ui {

const eng::ClassInfo& CompactScale::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<CompactScale>("CompactScale");
    return info;
}

void CompactScale::apply() {
    const float scale = isShortScreen(world().screenSize()) ? compactScale : regularScale;
    // Sets the scale only when it differs, so an unchanged screen costs just a comparison.
    if (object().localScale() != eng::Vec3(scale)) object().setLocalScale(eng::Vec3(scale));
}

} // namespace ui
