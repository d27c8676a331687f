/*
 * Passes a collider's lifecycle on to the physics world, which is looked up on first enable and
 * kept until release or that world's destructor clears it.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

// Does nothing after onDestroy, since release nulls physics_; otherwise the body would keep a
// dangling collider reference.
Collider::~Collider() {
    if (physics_ != nullptr) physics_->release(*this);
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
    if (physics_ == nullptr) physics_ = PhysicsWorld::of(world());
    if (physics_ != nullptr) physics_->enable(*this);
}

// The body and its slot stay reserved, so enabling again reuses them.
void Collider::onDisable() {
    if (physics_ != nullptr) physics_->disable(*this);
}

void Collider::onDestroy() {
    if (physics_ != nullptr) physics_->release(*this);
}

} // namespace physics
