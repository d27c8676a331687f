#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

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
    Component(const Component& other) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() { return *engine_.object; }
    const SceneObject& object() const { return *engine_.object; }
    bool isAttached() const { return engine_.object != nullptr; }
    World& world() { return *engine_.world; }
    const World& world() const { return *engine_.world; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Awake, enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return engine_.live; }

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

    struct EngineState {
        SceneObject* object = nullptr;
        // The object's world, kept here too: a frame step that asks only for the time then
        // reads its own component and not its object as well, one cache miss instead of two.
        World* world = nullptr;
        bool awake = false;
        bool live = false;
    };

    bool enabled_ = true;
    RunState<EngineState> engine_;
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
