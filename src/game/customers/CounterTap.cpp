/*
 * Turns this frame's raw input into a yes or no for one scene object. newPress finds the screen
 * point, reachesTheWorld can still reject it, and the camera and physics world are looked up after
 * that. A missing input service, camera or physics world counts as no tap.
 */
#include "game/customers/CounterTap.h"

#include "game/interaction/ScreenTap.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Raycast.h"

namespace {

// Where this frame's new press is, if there is one.
bool newPress(const input::InputState& input, eng::Vec2& at) {
    if (input.touchCount() > 0) {
        // A finger that stays down is not a new tap, whatever the mouse does meanwhile.
        const input::Touch& first = input.touch(0);
        if (first.phase != input::TouchPhase::Began) return false;
        at = first.position;
        return true;
    }
    if (!input.pointerPressedThisFrame()) return false;
    at = input.pointerPosition();
    return true;
}

} // namespace

bool tappedThisFrame(eng::SceneObject& object) {
    eng::World& world = object.world();
    const auto* input = world.service<input::InputState>();
    if (input == nullptr) return false;
    eng::Vec2 at{0.0f};
    // The order matters: newPress writes the point only when it returns true, so reachesTheWorld
    // is never asked about the placeholder zero.
    if (!newPress(*input, at) || !reachesTheWorld(world, at)) return false;
    const eng::Camera* camera = eng::Camera::main(world);
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world);
    if (camera == nullptr || physics == nullptr) return false;
    const auto hit = physics->raycast(camera->screenPointToRay(at), physics::kUnlimitedDistance,
                                      physics::kDefaultRaycastLayers);
    // Compares addresses, so another object hit first gives false.
    return hit && hit->object == &object;
}
