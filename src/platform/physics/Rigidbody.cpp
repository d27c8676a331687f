/*
 * Ties a rigidbody's enabling, disabling and destruction to its world's physics service, which is
 * remembered once found.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

Rigidbody::~Rigidbody() {
    // Null when no enable found a service, so there is nothing to release.
    if (registration_.world != nullptr) registration_.world->release(*this);
}

void Rigidbody::setVelocity(eng::Vec3 velocity) {
    velocity_ = velocity;
    // Steps also write velocity_ back, so the flag marks a caller's value.
    velocitySet_ = true;
}

void Rigidbody::onEnable() {
    // Retried on each enable while still null.
    if (registration_.world == nullptr) registration_.world = PhysicsWorld::of(world());
    if (registration_.world != nullptr) registration_.world->enable(*this);
}

void Rigidbody::onDisable() {
    if (registration_.world != nullptr) registration_.world->disable(*this);
}

const eng::ClassInfo& Rigidbody::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Rigidbody>("Rigidbody");
    return info;
}

} // namespace physics
