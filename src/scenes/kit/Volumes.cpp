/*
 * Builds the collision shapes of scene objects and two ready-made floor volumes. Both checkpoint
 * and stopper create their object through makeObject, move it to the ignore-raycast layer and give
 * it a trigger box by way of addStandingBox, which in turn calls addBox. Object origins therefore
 * sit at floor level, and callers pass floor positions rather than box centres.
 */
#include "scenes/kit/Volumes.h"

#include "game/flow/MyCheckPoints.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Raycast.h"
#include "platform/ui/WorldText.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/Widgets.h"

#include <vector>

namespace scenes {

namespace {

constexpr eng::Vec3 kDestinationSize{1.2f, 2.0f, 1.2f};

} // namespace

physics::BoxCollider& addBox(eng::SceneObject& object, eng::Vec3 size, eng::Vec3 center, bool trigger) {
    auto& collider = object.addComponent<physics::BoxCollider>();
    collider.size = size;
    collider.center = center;
    collider.isTrigger = trigger;
    return collider;
}

physics::BoxCollider& addStandingBox(eng::SceneObject& object, eng::Vec3 size, bool trigger) {
    // Raising the centre by half the height puts the bottom at y = 0: a height of 2.0 gives a
    // centre at 1.0 and a span from 0 to 2.0.
    return addBox(object, size, {0.0f, size.y * 0.5f, 0.0f}, trigger);
}

void setStandingBoxMesh(physics::MeshCollider& mesh, eng::Vec3 size) {
    // x and z are halved because they run both ways from the origin; y stays whole because the box
    // rises from 0.
    const eng::Vec3 h{size.x * 0.5f, size.y, size.z * 0.5f};
    // Corners 0 to 3 go round the bottom and 4 to 7 round the top in the same order, so corner i +
    // 4 lies directly above corner i. The index list depends on this order.
    std::vector<eng::Vec3> vertices{{-h.x, 0, -h.z},   {h.x, 0, -h.z},   {h.x, 0, h.z},   {-h.x, 0, h.z},
                                    {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}};
    // Two triangles per face: bottom, top, then the sides at -z, +x, +z and -x. Each is wound so
    // that the cross product of its edges, (b - a) x (c - a), points out of the box; keep that
    // order when editing.
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                  1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    mesh.setMesh(std::move(vertices), std::move(indices));
}

MyCheckPoints& checkpoint(eng::World& world, const std::string& name, eng::SceneObject& parent,
                          eng::Vec3 position, bool shown) {
    eng::SceneObject& object = makeObject(world, name, &parent, position);
    object.setActive(shown);
    // Out of the way of looks and taps.
    object.setLayer(physics::kIgnoreRaycastLayer);
    addStandingBox(object, kDestinationSize, true);
    auto& made = object.addComponent<MyCheckPoints>();
    // At 2.3 the marker's origin sits 0.3 above the top of the 2.0 high volume.
    worldText(world, "Marker", object, {0.0f, 2.3f, 0.0f}, "v",
              {.characterSize = 0.3f, .color = ui::Color::kYellow});
    return made;
}

eng::SceneObject& stopper(eng::World& world, const std::string& name, const std::string& tag,
                          eng::SceneObject& parent, eng::Vec3 position, float yaw, bool shown) {
    eng::SceneObject& object = makeObject(world, name, &parent, position, tag);
    object.setActive(shown);
    object.setEulerAngles({0.0f, yaw, 0.0f});
    object.setLayer(physics::kIgnoreRaycastLayer);
    addStandingBox(object, layout::kStopperSize, true);
    return object;
}

} // namespace scenes
