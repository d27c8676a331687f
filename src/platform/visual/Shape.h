#pragma once

#include <cstdint>

namespace visual {

// The primitive meshes the renderer builds once and draws scaled. Every shape fills the box
// from -size/2 to +size/2 of its MeshRenderer, centred on the renderer's offset; round shapes
// stand along their local y axis.
enum class Shape : uint8_t {
    Box,
    RoundedBox, // a box with softened edges (cardboard boxes, the counter, screens' frames)
    Cylinder,
    Sphere,
    Capsule,
    Cone,  // tip up
    Plane, // a flat square in x/z facing +y (floors, ceilings, signs when turned)
};

inline constexpr int kShapeCount = 7;

} // namespace visual
