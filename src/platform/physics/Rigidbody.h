#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RunState.h"

namespace physics {

class PhysicsWorld;
namespace detail {
class Body;
}

// Lets the physics world move its object: the first box collider on the object is simulated
// (gravity, contacts with other colliders) in fixed steps of 1/60 s, and the object's world
// position and rotation follow it. A kinematic rigidbody, or none, leaves the object's
// transform in charge of its colliders.
class Rigidbody : public eng::Cloneable<Rigidbody> {
public:
    ENG_CLASS_INFO

    float mass = 1.0f; // kilograms; values below 0.001 count as 0.001
    bool isKinematic = false;
    bool useGravity = true;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;
    ~Rigidbody() override;

    // World-space linear velocity, units per second; read back after every physics step.
    eng::Vec3 velocity() const { return velocity_; }
    void setVelocity(eng::Vec3 velocity);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::Body;

    // A copy keeps the velocity it was given but joins a physics world only when enabled.
    struct Registration {
        PhysicsWorld* world = nullptr;
    };
    eng::RunState<Registration> registration_;
    eng::Vec3 velocity_{0.0f};
    bool velocitySet_ = false; // setVelocity was called since the last step
};

} // namespace physics
