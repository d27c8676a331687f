/*
 * Keeps an object's place in the scene tree and computes its world transform from local position,
 * rotation and scale. Marking a subtree flags the cached parts as stale, and each rebuild function
 * renews one part and clears its flag. Activation, reparenting and attaching components are passed
 * on to the world. The id is registered for exactly the object's lifetime, which is what lets
 * references notice its destruction.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    id_ = ObjectRegistry::add(this);
}

SceneObject::~SceneObject() {
    ObjectRegistry::remove(id_);
}

std::string SceneObject::path() const {
    std::string result = name_;
    // Each step puts the slash in front first and then the parent's name, so "b" under "a" becomes
    // "/b" and then "a/b".
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
        result.insert(0, 1, '/').insert(0, p->name_);
    return result;
}

void SceneObject::setActive(bool active) {
    world_->setActive(*this, active);
}

SceneObject* SceneObject::findChild(std::string_view name) {
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    world_->reparent(*this, parent, keepWorldPose);
}

void SceneObject::setSiblingIndex(size_t index) {
    std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The limit is taken after this object has left the list: with three siblings, index 7 becomes
    // 2, the last place.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    world_->attachComponent(*this, std::move(component));
}

void SceneObject::markSubtreeDirty(bool turned) {
    worldStale_ = true;
    inverseStale_ = true;
    // Moving or scaling leaves world rotations valid, so they are marked only after a turn.
    if (turned) rotationStale_ = true;
    for (SceneObject* child : children_)
        child->markWorldDirty(turned);
}

void SceneObject::rebuildWorldRotation() const {
    worldRotation_ = parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
    rotationStale_ = false;
}

const SceneObject::WorldTransform& SceneObject::rebuildWorldTransform() const {
    WorldTransform& cached = worldTransform_;
    // Scale applies first, then rotation, then position: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (parent_ != nullptr) {
        const WorldTransform& above = parent_->worldTransform();
        cached.matrix = above.matrix * local;
        cached.scale = above.scale * localScale_;
    } else {
        cached.matrix = local;
        cached.scale = localScale_;
    }
    ++cached.version;
    worldStale_ = false;
    return cached;
}

void SceneObject::rebuildInverse() const {
    worldTransform_.inverse = glm::inverse(worldTransform().matrix);
    inverseStale_ = false;
}

void SceneObject::setRotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. Normalizing keeps rounding errors from building up.
    setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->worldRotation()) * rotation) : rotation);
}

void SceneObject::setPositionAndRotation(Vec3 position, Quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the current rotation stays;
    // lookRotation would return the identity instead.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

} // namespace eng
