#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace outline {

// Draws an outline around its object's model while enabled (the component's own flag) on an
// active object. The game also reads the flag: a lit outline marks what a tap may act on.
class Outline : public eng::Cloneable<Outline> {
public:
    ENG_CLASS_INFO

    ui::Color color = ui::Color::kWhite;
    float width = 2.0f; // pixels; 0 draws no ring (the object still counts as outlined)
};

} // namespace outline
