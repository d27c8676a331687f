#pragma once

// One collider's presence in Bullet and the scene state last written into it. Internal to the
// physics layer.

#include "platform/engine/Math.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class SceneObject;
}

namespace physics {
class BoxCollider;
class Collider;
class MeshCollider;
class Rigidbody;
} // namespace physics

namespace physics::detail {

// An object's world position, rotation and lossy scale.
struct Pose {
    eng::Vec3 position{0.0f};
    eng::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 scale{1.0f};
    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose poseOf(const eng::SceneObject& object);

class Body {
public:
    Body(Collider& collider, uint32_t slot);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    static Body& of(const btCollisionObject& object) { return *static_cast<Body*>(object.getUserPointer()); }
    static Body& of(const btBroadphaseProxy& proxy) {
        return of(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
    }

    Collider& collider() const { return collider_; }
    eng::SceneObject& object() const { return object_; }
    BoxCollider* box() const { return box_; }
    MeshCollider* mesh() const { return mesh_; }
    uint32_t slot() const { return slot_; }
    btRigidBody& rigid() { return *rigid_; }

    bool hasShape() const { return shape_ != nullptr; }
    // Builds the mesh shape again from the collider's current triangles.
    void rebuildMesh();
    bool meshOutdated() const;

    // Whether the collider's transform or shape settings differ from what Bullet holds.
    bool poseOutdated(const Pose& now) const;
    bool shapeOutdated() const;
    // Writes the pose and the collider's shape settings into Bullet.
    void applyPose(const Pose& now);
    // Whether the trigger flag or the rigidbody settings differ from what Bullet holds.
    bool configOutdated() const;
    // Writes the trigger flag and the rigidbody settings; the body must be out of Bullet.
    void applyConfig();
    // Moves the scene object to where the simulation put the body; true when it moved.
    bool writeBack();

    // --- state shared with the physics world -------------------------------------------
    bool live = false;              // the collider is active and enabled
    bool inBullet = false;          // added to the Bullet world
    bool moved = false;             // since the last trigger pass
    size_t liveIndex = 0;           // place in the world's list of live bodies
    uint32_t seenTransform = 0;     // the object's transform version when its pose was last read
    Rigidbody* rigidbody = nullptr; // the rigidbody that simulates this body, if any

    // Applied settings, read by the pair filter and the queries.
    bool trigger = false;
    bool dynamic = false;
    Pose pose;
    eng::Vec3 shapePosition{0.0f};
    eng::Quat shapeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 halfExtents{0.5f}; // boxes
    eng::Vec3 meshScale{1.0f};   // meshes
    btBvhTriangleMeshShape* meshShape() const { return meshShape_.get(); }

private:
    void updateMass();

    Collider& collider_;
    eng::SceneObject& object_;
    BoxCollider* box_;
    MeshCollider* mesh_;
    uint32_t slot_;

    eng::Vec3 center_{0.0f};
    eng::Vec3 size_{1.0f};
    uint64_t meshVersion_ = 0;
    float mass_ = 0.0f;
    bool gravity_ = true;

    std::vector<eng::Vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray_;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaledMesh_;
    std::unique_ptr<btBoxShape> boxShape_;
    btCollisionShape* shape_ = nullptr;
    std::unique_ptr<btRigidBody> rigid_;
};

} // namespace physics::detail
