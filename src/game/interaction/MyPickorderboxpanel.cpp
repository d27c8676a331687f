/*
 * Registers the pick panel as a class info field; the highlight and trash code switch it.
 */
#include "game/interaction/MyPickorderboxpanel.h"

const eng::ClassInfo& MyPickorderboxpanel::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyPickorderboxpanel>("MyPickorderboxpanel")
            .field<&MyPickorderboxpanel::Pick_product_panel>("Pick_product_panel");
    return info;
}
