#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/Raycast.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace physics {

class Collider;
class Rigidbody;

// The physics of one world: colliders, rigidbodies, ray casts and trigger contacts.
//
// Each frame's physics phase reads every live collider's world transform, advances the
// rigidbodies in fixed steps of 1/60 s of game time, finds the pairs that newly overlap and
// then calls onTriggerEnter on every component of both objects. A pair fires when at least one
// of the two is a trigger and at least one of them moved since the last physics step; being
// enabled, shown or teleported counts as moving. Pairs that stay in contact do not fire again;
// a pair that separates and meets again does.
//
// Either construct it with its world (it registers itself as frame system and service, takes in
// the colliders that are already live, and unregisters when it goes; the world must outlive
// it), or default-construct it and register it yourself with world.addSystem(&physics) and
// world.setService<PhysicsWorld>(&physics) before any collider becomes live.
class PhysicsWorld : public eng::FrameSystem {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // A long frame is simulated with at most this many fixed steps; the rest is dropped.
    static constexpr int kMaxStepsPerFrame = 8;

    PhysicsWorld();
    explicit PhysicsWorld(eng::World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics service, or null when it has none.
    static PhysicsWorld* of(eng::World& world);
    static const PhysicsWorld* of(const eng::World& world);

    // The nearest collider along `ray` within `maxDistance`, on a layer in `layerMask`.
    // Disabled colliders and colliders on inactive objects are not there; a collider that the
    // ray starts inside (boxes only) is not hit. The ray sees transforms changed earlier in the
    // same frame. The direction need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> raycast(const eng::Ray& ray, float maxDistance = kUnlimitedDistance,
                                      uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

    // Reads the transforms of all live colliders now; queries do this by themselves.
    void syncTransforms();

    eng::Vec3 gravity() const;
    void setGravity(eng::Vec3 gravity);
    // Live colliders that take part in the simulation (a mesh collider without triangles does not).
    size_t colliderCount() const;

    void physics(eng::World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    // Called by the components as they become live, stop being live and go.
    void enable(Collider& collider);
    void disable(Collider& collider);
    void release(Collider& collider);
    void enable(Rigidbody& rigidbody);
    void disable(Rigidbody& rigidbody);
    void release(Rigidbody& rigidbody);

    std::unique_ptr<Impl> impl_;
    eng::World* owner_ = nullptr; // set when constructed with its world
};

} // namespace physics
