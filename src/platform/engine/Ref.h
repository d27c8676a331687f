#pragma once

#include "platform/engine/ObjectId.h"

#include <type_traits>

namespace eng {

class SceneObject;
class Component;

// A reference to a scene object that reads as missing once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(SceneObject* object); // NOLINT: converting from a pointer is the common case
    ObjectRef(SceneObject& object) : ObjectRef(&object) {}

    SceneObject* get() const { return ObjectRegistry::resolve(id_); }
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }

    // Two references are equal when they name the same object, by id: a reference to a destroyed
    // object stays unequal to an empty one and to one to the object that took its slot. Against
    // a pointer a reference compares what it resolves to: `ref == nullptr` asks whether it is gone.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }
    friend bool operator==(const ObjectRef& a, const SceneObject* b) { return a.get() == b; }

private:
    ObjectId id_;
};

// A reference to a component (a behaviour, collider, label...). Components live as long as
// their object, so the reference is valid exactly while the owning object is.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component); // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : owner_(other.ownerId()), ptr_(other.rawPointer()) {}

    T* get() const { return ObjectRegistry::resolve(owner_) != nullptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId ownerId() const { return owner_; }
    T* rawPointer() const { return ptr_; }

    // As for ObjectRef: equal when they name the same component of the same object.
    friend bool operator==(const Ref& a, const Ref& b) { return a.owner_ == b.owner_ && a.ptr_ == b.ptr_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectId owner_;
    T* ptr_ = nullptr;
};

ObjectId ownerIdOf(const Component* component);

template <class T>
Ref<T>::Ref(T* component) : owner_(component ? ownerIdOf(component) : ObjectId{}), ptr_(component) {}

} // namespace eng
