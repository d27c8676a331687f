#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"
#include "platform/visual/Shape.h"

#include <cstdint>

namespace visual {

// Which part of a figure a mesh is, so that the renderer can pose it while the figure's
// animator plays a state (walking swings the legs and arms, picking reaches, paying holds
// the hand out). Meshes that are not limbs just follow the figure's body sway.
enum class Limb : uint8_t { None, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };

// What an object looks like: one primitive, sized, placed and coloured in the object's local
// space. An object may carry several, one per part of its model; they draw while enabled on
// an object that is active in the hierarchy. The renderer reads these, game code never needs
// to: scenes attach them.
class MeshRenderer : public eng::Cloneable<MeshRenderer> {
public:
    ENG_CLASS_INFO

    MeshRenderer() = default;
    MeshRenderer(Shape shape, eng::Vec3 size, ui::Color color) : shape(shape), size(size), color(color) {}

    Shape shape = Shape::Box;
    eng::Vec3 size{1.0f};                       // local extents before the object's scale
    eng::Vec3 offset{0.0f};                     // local centre of the shape
    eng::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // local turn of the shape about its centre
    ui::Color color = ui::Color::kWhite;        // alpha below 1 draws see-through (glass)
    float roughness = 0.8f;                     // 0 glossy .. 1 matte
    float emission = 0.0f; // 0 lit normally .. 1 glows in its own colour (lamps, screens)
    bool castShadows = true;
    // Drawn only while an outline above it is lit: highlight plates that mark what is aimed at.
    bool onlyWhenOutlined = false;
    Limb limb = Limb::None;

    // The shape's placement in the object's local space (offset, rotation, size).
    eng::Mat4 localMatrix() const;
};

} // namespace visual
