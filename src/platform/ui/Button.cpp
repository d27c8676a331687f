/*
 * Publishes click and onClick by name and sends screen presses through click, so the acceptsInput
 * check guards both routes.
 */
#include "platform/ui/Button.h"

namespace ui {

const eng::ClassInfo& Button::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<Button>("Button").operation<&Button::click>("click").field<&Button::onClick>(
            "onClick");
    return info;
}

bool Button::click() {
    if (!acceptsInput()) return false;
    onClick.invoke();
    return true;
}

void Button::pressAt(eng::Vec2 screenPoint) {
    (void)screenPoint;
    click();
}

} // namespace ui
