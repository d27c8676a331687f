#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

namespace physics {

class PhysicsWorld;
class Rigidbody;

// Common part of the collider components. A collider takes part in ray casts and trigger
// contacts exactly while it is active and enabled; without a PhysicsWorld service in its world
// it does nothing. Its shape follows its object's world position, rotation and lossy scale.
class Collider : public eng::Component {
public:
    // A trigger reports contacts instead of stopping rigidbodies. Ray casts hit triggers unless
    // the query says otherwise.
    bool isTrigger = false;

    Collider() = default;
    // A copy carries the settings but is not part of any physics world until it is enabled.
    Collider(const Collider& other) : eng::Component(other), isTrigger(other.isTrigger) {}
    ~Collider() override;

    // The live rigidbody on this collider's object, if any.
    const Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr; // the world this collider is registered with
    uint32_t slot_ = 0;               // its body there
};

} // namespace physics
