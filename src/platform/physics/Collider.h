#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RunState.h"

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
    Collider(const Collider& other) = default;
    ~Collider() override;

    // The live rigidbody on this collider's object, if any.
    const Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    // A copy carries the settings but is not part of any physics world until it is enabled.
    struct Registration {
        PhysicsWorld* world = nullptr; // the world this collider is registered with
        uint32_t slot = 0;             // its body there
    };
    eng::RunState<Registration> registration_;
};

} // namespace physics
