#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace visual {

// How a scene is lit: one sun (a directional light) that casts soft shadows inside a box
// around `shadowCenter`, and an ambient light that blends from `groundAmbient` (surfaces
// facing down) to `skyAmbient` (facing up).
struct LightSettings {
    ui::Color clearColor{0.62f, 0.80f, 0.95f, 1.0f}; // what shows where nothing is drawn
    eng::Vec3 sunDirection{-0.35f, -1.0f, 0.45f};    // where the light travels
    ui::Color sunColor{1.0f, 0.97f, 0.9f, 1.0f};
    float sunIntensity = 0.75f;
    ui::Color skyAmbient{0.62f, 0.64f, 0.70f, 1.0f};
    ui::Color groundAmbient{0.36f, 0.33f, 0.32f, 1.0f};
    eng::Vec3 shadowCenter{0.0f, 0.0f, 0.0f};
    float shadowRadius = 14.0f;   // half the side of the shadowed box
    float shadowStrength = 0.55f; // 0 no shadows .. 1 black shadows
};

// A scene's lighting. The first one in the scene is used; a scene without one gets the
// defaults of LightSettings.
class Lighting : public eng::Cloneable<Lighting> {
public:
    ENG_CLASS_INFO

    LightSettings light;
};

} // namespace visual
