#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace ui {

// Text drawn in the 3D world at its object's transform (price badges, the register's total).
// It faces along the object's forward axis. Not a screen widget: it has no rectangle and
// takes no part in screen hit tests. Like TextLabel, `text` may hold any bytes.
class WorldText : public eng::Cloneable<WorldText> {
public:
    ENG_CLASS_INFO

    std::string text;
    Color color = Color::kWhite;
    // Height of one line of text in world units (before the object's scale).
    float characterSize = 0.1f;
    // Raster size of the glyphs in pixels: sharpness, not size in the world.
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // Shown while enabled on an object active in the hierarchy.
    bool visible() const;
};

} // namespace ui
