#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/ObjectId.h"
#include "platform/engine/ObjectLists.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class SceneObject;
class World;

// An object of the scene graph: name, tag, layer, active flags, transform and components.
// Objects are made and destroyed by their World; everyone else holds an ObjectRef.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- identity -----------------------------------------------------------------------
    ObjectId id() const { return id_; }
    World& world() { return *world_; }
    const World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Path of names from the scene root, joined by '/'.
    std::string path() const;

    // --- activation ---------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyPending_; }

    // --- hierarchy ----------------------------------------------------------------------
    SceneObject* parent() { return parent_; }
    const SceneObject* parent() const { return parent_; }
    ObjectList children() { return ObjectList(children_); }
    ConstObjectList children() const { return ConstObjectList(children_); }
    SceneObject* child(size_t index) { return index < children_.size() ? children_[index] : nullptr; }
    const SceneObject* child(size_t index) const { return const_cast<SceneObject*>(this)->child(index); }
    SceneObject* findChild(std::string_view name);
    const SceneObject* findChild(std::string_view name) const {
        return const_cast<SceneObject*>(this)->findChild(name);
    }
    // Re-parents this object. With keepWorldPose the world position and rotation stay as they
    // were (the local values change); otherwise the local values stay.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    void setSiblingIndex(size_t index);

    // --- transform ----------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        markWorldDirty(false);
    }
    void setLocalRotation(Quat rotation) {
        localRotation_ = rotation;
        markWorldDirty(true);
    }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        markWorldDirty(false);
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    // World values need only the parent's world transform: moving an object and reading it
    // back does not rebuild its own.
    Vec3 position() const {
        return parent_ ? Vec3(parent_->worldTransform().matrix * Vec4(localPosition_, 1.0f)) : localPosition_;
    }
    Quat rotation() const { return parent_ ? worldRotation() : localRotation_; }
    Vec3 lossyScale() const { return parent_ ? parent_->worldTransform().scale * localScale_ : localScale_; }
    void setPosition(Vec3 position) {
        setLocalPosition(parent_ ? Vec3(parent_->worldInverse() * Vec4(position, 1.0f)) : position);
    }
    void setRotation(Quat rotation);
    void setPositionAndRotation(Vec3 position, Quat rotation);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    // Turns the object so that its forward axis points at `target`.
    void lookAt(Vec3 target, Vec3 worldUp = kUp);

    // Changes whenever the world transform is worked out anew after a change to this object or
    // an ancestor: two equal readings mean the world transform stayed as it was in between.
    uint32_t transformVersion() const { return worldTransform().version; }

    Mat4 localToWorldMatrix() const { return worldTransform().matrix; }
    Mat4 worldToLocalMatrix() const { return worldInverse(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // --- components ---------------------------------------------------------------------
    // Adds a component. While a scene is being built (or a template instantiated) its creation
    // step waits until the whole build is done; otherwise it runs at once.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    template <class T> T* getComponent() {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <class T> const T* getComponent() const {
        return const_cast<SceneObject*>(this)->getComponent<T>();
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false);
    template <class T> const T* getComponentInChildren(bool includeInactive = false) const {
        return const_cast<SceneObject*>(this)->getComponentInChildren<T>(includeInactive);
    }
    ComponentList components() { return ComponentList(components_); }
    ConstComponentList components() const { return ConstComponentList(components_); }

private:
    friend class World;

    void attach(std::unique_ptr<Component> component);

    // The world transform is worked out when it is read after a change, not at every read:
    // a change marks the object and its subtree stale, and the next read rebuilds the stale
    // objects from the nearest fresh ancestor down (the inverse only when it is asked for).
    // The world rotation is kept apart, since moving or scaling does not change it: a customer
    // walking straight reads its facing without a rebuild. A stale object's whole subtree is
    // stale too (for the rotation and for the rest alike), so marking stops where it finds the
    // subtree stale already.
    struct WorldTransform {
        Mat4 matrix{1.0f};
        Vec3 scale{1.0f};
        Mat4 inverse{1.0f};
        uint32_t version = 0;
    };
    // `turned`: the change may turn the object (a rotation or a new parent).
    void markWorldDirty(bool turned) {
        if (worldStale_ && (rotationStale_ || !turned)) return;
        markSubtreeDirty(turned);
    }
    void markSubtreeDirty(bool turned);
    const Quat& worldRotation() const {
        if (rotationStale_) rebuildWorldRotation();
        return worldRotation_;
    }
    void rebuildWorldRotation() const;
    const WorldTransform& worldTransform() const {
        return worldStale_ ? rebuildWorldTransform() : worldTransform_;
    }
    const WorldTransform& rebuildWorldTransform() const;
    const Mat4& worldInverse() const {
        if (inverseStale_) rebuildInverse();
        return worldTransform_.inverse;
    }
    void rebuildInverse() const;

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool keepAlive_ = false;
    int sceneIndex_ = -1;
    size_t storeIndex_ = 0;

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool rotationStale_ = true;
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    std::vector<std::unique_ptr<Component>> components_;
    mutable WorldTransform worldTransform_;
};

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (SceneObject* child : children_) {
        if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

} // namespace eng
