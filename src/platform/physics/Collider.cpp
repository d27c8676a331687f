/*
 * Ties a collider's life to the physics world: enabling looks up the PhysicsWorld service and
 * remembers it, disabling leaves the simulation but keeps the registration, and destruction
 * releases it.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

// PhysicsWorld::release nulls registration_.world, so after onDestroy this does nothing; it covers
// a collider destroyed without that call.
Collider::~Collider() {
    if (registration_.world != nullptr) registration_.world->release(*this);
}

const Rigidbody* Collider::attachedRigidbody() const {
    if (!isAttached()) return nullptr;
    for (auto* component : object().components()) {
        const auto* rigidbody = dynamic_cast<const Rigidbody*>(component);
        if (rigidbody != nullptr && rigidbody->isActiveAndEnabled()) return rigidbody;
    }
    return nullptr;
}

void Collider::onEnable() {
    if (registration_.world == nullptr) registration_.world = PhysicsWorld::of(world());
    if (registration_.world != nullptr) registration_.world->enable(*this);
}

void Collider::onDisable() {
    if (registration_.world != nullptr) registration_.world->disable(*this);
}

void Collider::onDestroy() {
    if (registration_.world != nullptr) registration_.world->release(*this);
}

} // namespace physics
