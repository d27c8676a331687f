#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <limits>

namespace eng {
class Component;
class SceneObject;
} // namespace eng

namespace physics {

// Objects on this layer are left out of ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
// "No distance limit". Every ray cast stops at kMaxRaycastDistance.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();
inline constexpr float kMaxRaycastDistance = 100000.0f;

// The mask bit of a scene-object layer (0..31); other values have no bit.
constexpr uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// The nearest collider a ray met.
struct RaycastHit {
    eng::Component* collider = nullptr; // the BoxCollider or MeshCollider that was hit
    eng::SceneObject* object = nullptr; // the collider's scene object
    eng::Vec3 point{0.0f};              // where the ray met it, world space
    eng::Vec3 normal{0.0f};             // unit surface normal at `point`, facing the ray's origin
    float distance = 0.0f;              // from the ray's origin to `point`
};

} // namespace physics
