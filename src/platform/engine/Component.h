#pragma once

#include "platform/engine/Ref.h"

#include <memory>
#include <string_view>

namespace eng {

class ClassInfo;
class SceneObject;
class World;

// Anything attached to a scene object. The engine drives every component through the same
// life cycle; behaviours (game logic) add the start and frame steps on top.
//
//   created ──awake──► (live: object active in hierarchy and component enabled) ◄──► not live
//   onEnable / onDisable mark the edges; onDestroy comes last, after onDisable.
class Component {
public:
    Component() = default;
    // A copy (template instantiation) carries the field values but none of the engine state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() { return *object_; }
    const SceneObject& object() const { return *object_; }
    bool isAttached() const { return object_ != nullptr; }
    World& world() { return *world_; }
    const World& world() const { return *world_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Awake, enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    virtual std::unique_ptr<Component> clone() const = 0;
    // Name, public operations and object-reference fields of the concrete class.
    virtual const ClassInfo& classInfo() const;

    // Life-cycle steps, called by the engine only.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    // `other` is the other object's collider.
    virtual void onTriggerEnter(Component& other) { (void)other; }

private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    // The object's world, kept here too: a frame step that asks only for the time then reads
    // its own component and not its object as well, one cache miss instead of two.
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
};

// Adds clone() to a concrete component by copying it.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace eng
