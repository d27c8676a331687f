/*
 * Casts a ray from the camera on every update, highlights the interactable it meets, and carries
 * one such object at a time under a hold point. The update's result stays in highlighted_, which
 * PickUp reads, so it acts on the last update's target without casting again. What carrying
 * changes on the object, its layer and its body's kinematic flag, is saved in the target's own
 * carry_ and put back by Drop. While carried_ is set, nothing is highlighted and further pick-ups
 * are refused.
 */
#include "platform/fpkit/Carrier.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Interactable.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fpkit {

namespace {

// The interactable the ray met: on the hit object or the nearest of its parents.
Interactable* interactableOf(eng::SceneObject* object) {
    // The nearest Interactable decides, even when disabled: with a disabled one on a handle and an
    // enabled one on its parent door, a hit on the handle gives null.
    for (eng::SceneObject* o = object; o != nullptr; o = o->parent()) {
        if (auto* interactable = o->getComponent<Interactable>()) {
            return interactable->isActiveAndEnabled() ? interactable : nullptr;
        }
    }
    return nullptr;
}

} // namespace

const eng::ClassInfo& Carrier::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Carrier>("Carrier")
                                           .operation<&Carrier::PickUp>("PickUp")
                                           .operation<&Carrier::Drop>("Drop")
                                           .field<&Carrier::holdPoint>("holdPoint");
    return info;
}

// Falls back to the camera object's first child, whatever it is, and creates one only when there
// is none. The result is stored in holdPoint, so later calls skip the search; null means there is
// no camera.
eng::SceneObject* Carrier::resolveHoldPoint() {
    if (eng::SceneObject* point = holdPoint.get()) return point;
    eng::Camera* camera = eye();
    if (camera == nullptr) return nullptr;
    eng::SceneObject& view = camera->object();
    eng::SceneObject* point = view.child(0);
    if (point == nullptr) point = &world().createObject("HoldPoint", &view);
    holdPoint = point;
    return point;
}

eng::Camera* Carrier::eye() {
    eng::Camera* camera = eye_.get();
    // A cached camera that was switched off is looked up again, so the ray follows a change of
    // main camera.
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        camera = eng::Camera::main(world());
        eye_ = camera;
    }
    return camera;
}

Interactable* Carrier::lookedAt() {
    eng::Camera* camera = eye();
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    if (camera == nullptr || physics == nullptr) return nullptr;
    const eng::SceneObject& view = camera->object();
    const auto hit = physics->raycast(eng::Ray{view.position(), view.forward()}, reach, layerMask);
    return hit ? interactableOf(hit->object) : nullptr;
}

void Carrier::update() {
    highlight(carried_ ? nullptr : lookedAt());
}

void Carrier::highlight(Interactable* target) {
    Interactable* current = highlighted_.get();
    // Callbacks run only when the target changes, not on every update.
    if (current == target) return;
    if (current != nullptr) {
        current->carry_.highlighted = false;
        highlighted_ = nullptr;
        if (onRemoveHighlight) onRemoveHighlight(current->object());
    }
    if (target != nullptr) {
        target->carry_.highlighted = true;
        highlighted_ = target;
        if (onHighlight) onHighlight(target->object());
    }
}

void Carrier::PickUp() {
    if (Interactable* target = highlighted_.get()) pickUp(*target);
}

bool Carrier::pickUp(Interactable& target) {
    if (carried_) return false;
    eng::SceneObject* point = resolveHoldPoint();
    if (point == nullptr) return false;
    // Cleared before carrying starts, so the removal callback runs ahead of onPickedUp.
    if (highlighted_.get() == &target) highlight(nullptr);

    eng::SceneObject& object = target.object();
    target.carry_.layerBefore = object.layer();
    object.setLayer(carriedLayer);
    if (auto* body = object.getComponent<physics::Rigidbody>()) {
        target.carry_.kinematicBefore = body->isKinematic;
        body->isKinematic = true;
        body->setVelocity(eng::Vec3(0.0f));
    }
    object.setParent(point, false);
    object.setSiblingIndex(0);
    object.setLocalPosition(eng::Vec3(0.0f));
    object.setLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    target.carry_.carrier = this;
    carried_ = &target;
    target.onPickedUp.invoke();
    return true;
}

void Carrier::Drop() {
    Interactable* target = carried_.get();
    if (target == nullptr) return;
    eng::SceneObject& object = target->object();
    // Must come before onDropped, so that a listener finds the carrier free to pick up again.
    forget(*target);
    // The object becomes a root where it is now; its parent from before the pick-up is not
    // restored.
    object.setParent(nullptr, true);
    if (auto* body = object.getComponent<physics::Rigidbody>())
        body->isKinematic = target->carry_.kinematicBefore;
    target->onDropped.invoke();
}

void Carrier::forget(Interactable& released) {
    // Releasing anything but the carried object does nothing, so a stale layerBefore is never
    // applied.
    if (carried_.get() != &released) return;
    released.object().setLayer(released.carry_.layerBefore);
    released.carry_.carrier = nullptr;
    carried_ = nullptr;
}

} // namespace fpkit
