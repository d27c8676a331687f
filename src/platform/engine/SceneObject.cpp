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
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
        result = p->name_ + "/" + result;
    return result;
}

void SceneObject::setActive(bool active) {
    world_->setActive(*this, active);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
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
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    world_->attachComponent(*this, std::move(component));
}

Mat4 SceneObject::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 SceneObject::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 SceneObject::position() const {
    if (parent_ == nullptr) return localPosition_;
    return Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.0f));
}

Quat SceneObject::rotation() const {
    Quat result = localRotation_;
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
        result = p->localRotation_ * result;
    return result;
}

Vec3 SceneObject::lossyScale() const {
    Vec3 result = localScale_;
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
        result *= p->localScale_;
    return result;
}

void SceneObject::setPosition(Vec3 position) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(position, 1.0f)) : position;
}

void SceneObject::setRotation(Quat rotation) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : rotation;
}

void SceneObject::setPositionAndRotation(Vec3 position, Quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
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
