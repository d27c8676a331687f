#pragma once

// The volumes the scene builders give their objects: box colliders, the closed box mesh of a
// bin, the mission destinations the player walks into and the stoppers customers stop in.

#include "platform/engine/Math.h"

#include <string>

namespace eng {
class SceneObject;
class World;
} // namespace eng
namespace physics {
class BoxCollider;
class MeshCollider;
} // namespace physics
class MyCheckPoints;

namespace scenes {

// A box collider of `size` (full edge lengths) centred at `center` in the object's space.
physics::BoxCollider& addBox(eng::SceneObject& object, eng::Vec3 size, eng::Vec3 center = eng::Vec3(0.0f),
                             bool trigger = false);
// A box collider standing on the object's origin: its bottom there, centred on x and z.
physics::BoxCollider& addStandingBox(eng::SceneObject& object, eng::Vec3 size, bool trigger);
// A closed box of 12 triangles standing on the object's origin.
void setStandingBoxMesh(physics::MeshCollider& mesh, eng::Vec3 size);

// A mission destination: a volume on the floor that fires its mission step when the player
// walks in, with a marker above it.
MyCheckPoints& checkpoint(eng::World& world, const std::string& name, eng::SceneObject& parent,
                          eng::Vec3 position, bool shown);

// A trigger volume on the floor where customers stop, turned to `yaw` (degrees about +y) so that a
// customer who stops there faces that way. Only customers stop in it: the player's looks and
// taps pass through.
eng::SceneObject& stopper(eng::World& world, const std::string& name, const std::string& tag,
                          eng::SceneObject& parent, eng::Vec3 position, float yaw, bool shown = true);

} // namespace scenes
