/*
 * Keeps one record of what lies straight ahead of this object and shares it with the rest of the
 * world. Enabling publishes a pointer to target_ as the LookTarget service, each update rewrites
 * that same record in place, and disabling or destroying withdraws it. Readers therefore see new
 * results without another publish, and lookTarget gives null while nothing is published.
 */
#include "platform/fpkit/LookRay.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/UseCue.h"
#include "platform/outline/Outline.h"
#include "platform/physics/PhysicsWorld.h"

namespace fpkit {

const eng::ClassInfo& LookRay::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<LookRay>("LookRay").field<&LookRay::reticle>("reticle");
    return info;
}

namespace {

// An outline counts only when it is enabled and its object is active along with its parents.
bool litHere(const eng::SceneObject& object) {
    const auto* outline = object.getComponent<outline::Outline>();
    return outline != nullptr && outline->enabled() && object.activeInHierarchy();
}

} // namespace

// The climb lets a hit on a child part count through an outline higher up. The cue is read from
// the hit object alone, and the object it names is tested without its parents.
bool LookRay::outlineLit(const eng::SceneObject& object) {
    for (const eng::SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (litHere(*o)) return true;
    }
    const auto* cue = object.getComponent<UseCue>();
    const eng::SceneObject* other = cue != nullptr ? cue->litWith.get() : nullptr;
    return other != nullptr && litHere(*other);
}

void LookRay::publish(bool on) {
    eng::World& w = world();
    if (on) {
        w.setService<LookTarget>(&target_);
    } else if (w.service<LookTarget>() == &target_) {
        w.setService<LookTarget>(nullptr);
    }
}

void LookRay::onEnable() {
    publish(true);
}

void LookRay::onDisable() {
    target_ = LookTarget{};
    if (eng::SceneObject* mark = reticle.get()) mark->setActive(false);
    publish(false);
}

void LookRay::onDestroy() {
    publish(false);
}

void LookRay::update() {
    // Clearing first means that a miss, or a world without physics, leaves no object and usable
    // false, which also hides the reticle below.
    target_ = LookTarget{};
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    if (physics != nullptr) {
        const eng::SceneObject& eye = object();
        if (const auto hit =
                physics->raycast(eng::Ray{eye.position(), eye.forward()}, maxDistance, layerMask);
            hit && hit->object != nullptr) {
            target_.object = hit->object;
            target_.distance = hit->distance;
            target_.usable =
                usable != nullptr ? usable(*hit->object, hit->distance) : outlineLit(*hit->object);
        }
    }
    if (eng::SceneObject* mark = reticle.get(); mark != nullptr && mark->activeSelf() != target_.usable)
        mark->setActive(target_.usable);
}

const LookTarget* lookTarget(const eng::World& world) {
    return world.service<LookTarget>();
}

} // namespace fpkit
