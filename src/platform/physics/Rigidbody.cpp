/*
 * Connects the component to its physics world, which it looks up when first enabled and notifies
 * when it is disabled or destroyed.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

// physics_ is not copied: the copy starts unregistered and finds its world in its own onEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : eng::Cloneable<Rigidbody>(other), mass(other.mass), isKinematic(other.isKinematic),
      useGravity(other.useGravity), velocity_(other.velocity_), velocitySet_(other.velocitySet_) {}

Rigidbody::~Rigidbody() {
    if (physics_ != nullptr) physics_->release(*this);
}

void Rigidbody::setVelocity(eng::Vec3 velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

void Rigidbody::onEnable() {
    // A failed lookup leaves the pointer null, so the next enable tries again.
    if (physics_ == nullptr) physics_ = PhysicsWorld::of(world());
    if (physics_ != nullptr) physics_->enable(*this);
}

void Rigidbody::onDisable() {
    if (physics_ != nullptr) physics_->disable(*this);
}

const eng::ClassInfo& Rigidbody::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Rigidbody>("Rigidbody");
    return info;
}

} // namespace physics
