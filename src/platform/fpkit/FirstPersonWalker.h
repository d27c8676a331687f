#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Raycast.h"

#include <cstdint>
#include <optional>

namespace fpkit {

struct PlayerControls;

// Walks and turns the first-person player from the world's PlayerControls: a standing capsule
// (radius, height, feet at the object's position) that slides along the scene's colliders,
// steps up small ledges, falls under gravity, runs and jumps; the player object turns about
// the vertical, its camera tilts within the pitch limits. It also carries out the carrying
// controls through the Carrier (pick up, drop, throw).
//
// Without a PhysicsWorld it walks through everything on the flat.
class FirstPersonWalker : public eng::Cloneable<FirstPersonWalker, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::ObjectRef camera; // the player's eye: tilted for pitch; empty: the first child with a camera
    float walkSpeed = 2.6f;
    float runSpeed = 5.0f;
    float jumpSpeed = 4.2f;
    float gravity = 14.0f;
    float radius = 0.3f;
    float height = 1.8f;
    float stepHeight = 0.3f;
    float minPitch = -80.0f; // degrees, looking down
    float maxPitch = 80.0f;  // looking up
    float throwSpeed = 6.0f;
    // What stops the body: every layer, the ignore-raycast one included (scenery that looks and
    // taps pass through still blocks walking). The player's own objects never block it.
    uint32_t layerMask = physics::kAllLayers;

    void start() override;
    void update() override;

    // One step of walking with explicit controls, for the frame loop and for tests.
    void step(const PlayerControls& controls, float dt);

    bool grounded() const { return grounded_; }
    // Degrees: the camera's tilt upwards (negative looks down).
    float pitch() const;
    float yaw() const;

private:
    eng::SceneObject* eye();
    // The nearest blocking collider along the ray that is not part of the player (the body's
    // own collider, a carried box).
    std::optional<physics::RaycastHit> cast(eng::Ray ray, float distance);
    eng::Vec3 slide(eng::Vec3 position, eng::Vec3 move);
    eng::Vec3 pushOut(eng::Vec3 position);
    void fall(eng::Vec3& position, float dt, bool jump);
    void carry(const PlayerControls& controls);

    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
};

} // namespace fpkit
