#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"

namespace touch {

// Marks a panel that needs the pointer: while one is shown, a captured mouse is let go and a
// click does not capture it, so the panel's buttons can be pressed where they are.
class PointerPanel : public eng::Cloneable<PointerPanel> {
public:
    ENG_CLASS_INFO

    void onEnable() override;
    void onDisable() override;
};

} // namespace touch
