/*
 * Keeps one Bullet rigid body in step with a collider, its scene object and an optional Rigidbody.
 * The outdated checks compare live values with those last applied; rebuildMesh(), applyPose() and
 * applyConfig() push the new values into Bullet and remember them. writeBack() goes the other way,
 * from the simulated body to the object. Only a box with a non-kinematic Rigidbody becomes
 * dynamic; everything else is static.
 */
#include "platform/physics/Body.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace physics::detail {

namespace {

constexpr float kBoxMargin = 0.04f; // Bullet's default, kept inside the box's faces
constexpr float kMinMass = 0.001f;
constexpr float kMinMeshScale = 1e-6f; // a zero scale would divide by zero in mesh queries
constexpr float kAngularDamping = 0.05f;

static_assert(sizeof(eng::Vec3) == 3 * sizeof(float), "mesh vertices are handed to Bullet as packed floats");

// Keeps the sign, so a mirrored mesh stays mirrored; an exact zero becomes +1e-6.
float safeScale(float s) {
    if (std::abs(s) >= kMinMeshScale) return s;
    return s < 0.0f ? -kMinMeshScale : kMinMeshScale;
}

} // namespace

Pose poseOf(const eng::SceneObject& object) {
    return {object.position(), object.rotation(), object.lossyScale()};
}

Body::Body(Collider& collider, uint32_t slot)
    : collider_(collider), object_(collider.object()), box_(dynamic_cast<BoxCollider*>(&collider)),
      mesh_(dynamic_cast<MeshCollider*>(&collider)), slot_(slot) {
    if (box_ != nullptr) {
        // A placeholder unit cube; applyPose() sets the real size.
        boxShape_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        shape_ = boxShape_.get();
    }
    // Mass 0 and no motion state: poses go in through applyPose() and come out through
    // writeBack(). For a mesh the shape is still null here.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_, btVector3(0.0f, 0.0f, 0.0f));
    info.m_angularDamping = kAngularDamping;
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserPointer(this);
    if (mesh_ != nullptr) rebuildMesh();
}

Body::~Body() = default;

bool Body::meshOutdated() const {
    return mesh_ != nullptr && mesh_->meshVersion() != meshVersion_;
}

void Body::rebuildMesh() {
    // Recorded before anything can return early, so a mesh without valid triangles is not taken
    // for outdated again and again.
    meshVersion_ = mesh_->meshVersion();
    // Drop what Bullet may still point at before the arrays change.
    rigid_->setCollisionShape(nullptr);
    shape_ = nullptr;
    // Outermost first: the scaled shape refers to the triangle shape, which refers to the array.
    scaledMesh_.reset();
    meshShape_.reset();
    meshArray_.reset();

    vertices_ = mesh_->vertices();
    indices_.clear();
    const std::vector<uint32_t>& source = mesh_->indices();
    const size_t vertexCount = vertices_.size();
    // Leftover indices are ignored: 7 indices give two triangles. A triangle with an index past
    // the vertices is dropped whole, since Bullet would read outside the array.
    for (size_t i = 0; i + 2 < source.size(); i += 3) {
        if (source[i] >= vertexCount || source[i + 1] >= vertexCount || source[i + 2] >= vertexCount)
            continue;
        indices_.insert(indices_.end(), {source[i], source[i + 1], source[i + 2]});
    }
    // Without triangles the body keeps no shape at all.
    if (indices_.empty()) return;

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices_.size() / 3);
    // Bullet keeps these pointers instead of copying, so vertices_ and indices_ must not change
    // while the shapes exist.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = sizeof(eng::Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    meshArray_ = std::make_unique<btTriangleIndexVertexArray>();
    meshArray_->addIndexedMesh(part, PHY_INTEGER);
    meshShape_ = std::make_unique<btBvhTriangleMeshShape>(meshArray_.get(), true, true);
    scaledMesh_ =
        std::make_unique<btScaledBvhTriangleMeshShape>(meshShape_.get(), btVector3(1.0f, 1.0f, 1.0f));
    shape_ = scaledMesh_.get();
    rigid_->setCollisionShape(shape_);
    // Matches the fresh shape's scale, so the next applyPose() sets the object's scale again if it
    // differs from 1.
    meshScale = eng::Vec3(1.0f);
}

bool Body::poseOutdated(const Pose& now) const {
    return now != pose || shapeOutdated();
}

bool Body::shapeOutdated() const {
    // Edits to the box count as an outdated pose because applyPose() also resizes the shape.
    return box_ != nullptr && (box_->center != center_ || box_->size != size_);
}

void Body::applyPose(const Pose& now) {
    pose = now;
    shapeRotation = glm::normalize(now.rotation);
    if (box_ != nullptr) {
        center_ = box_->center;
        size_ = box_->size;
        shapePosition = now.position + shapeRotation * (center_ * now.scale);
        // The absolute value keeps the extents positive under a mirrored scale.
        const eng::Vec3 half = glm::abs(size_ * now.scale) * 0.5f;
        if (half != halfExtents) {
            halfExtents = half;
            // The margin lies inside the faces, so it must not exceed a tenth of the thinnest side.
            const float margin = std::min(kBoxMargin, 0.1f * std::min({half.x, half.y, half.z}));
            boxShape_->setMargin(margin);
            // Bullet's implicit dimensions leave out the margin: half extents (0.5, 0.1, 0.5) give
            // a margin of 0.01 and dimensions (0.49, 0.09, 0.49). This comes after setMargin(),
            // which adjusts the dimensions itself.
            boxShape_->setImplicitShapeDimensions(toBullet(half) - btVector3(margin, margin, margin));
            // Inertia depends on the size, so it is worked out again.
            if (dynamic) updateMass();
        }
    } else {
        shapePosition = now.position;
        const eng::Vec3 scale{safeScale(now.scale.x), safeScale(now.scale.y), safeScale(now.scale.z)};
        if (scaledMesh_ != nullptr && scale != meshScale) scaledMesh_->setLocalScaling(toBullet(scale));
        meshScale = scale;
    }
    const btTransform transform(toBullet(shapeRotation), toBullet(shapePosition));
    rigid_->setWorldTransform(transform);
    // Moved along with the world transform, so Bullet does not interpolate from the old pose.
    rigid_->setInterpolationWorldTransform(transform);
    // A sleeping body would otherwise stay hanging where it was put.
    if (dynamic) rigid_->activate(true);
}

bool Body::configOutdated() const {
    if (collider_.isTrigger != trigger) return true;
    // Must stay the same condition as in applyConfig(), or the body would read as outdated after
    // every apply.
    const bool wantDynamic = rigidbody != nullptr && !rigidbody->isKinematic && box_ != nullptr;
    if (wantDynamic != dynamic) return true;
    // Reading rigidbody is fine here: dynamic now equals wantDynamic, which requires it to be
    // non-null.
    return dynamic && (rigidbody->mass != mass_ || rigidbody->useGravity != gravity_);
}

void Body::applyConfig() {
    trigger = collider_.isTrigger;
    dynamic = rigidbody != nullptr && !rigidbody->isKinematic && box_ != nullptr;
    int flags = rigid_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    if (dynamic) {
        mass_ = rigidbody->mass;
        gravity_ = rigidbody->useGravity;
        updateMass();
        rigid_->setFlags(gravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from assigning its gravity; a value set earlier has to be
        // cleared by hand.
        if (!gravity_) rigid_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        rigid_->setLinearVelocity(toBullet(rigidbody->velocity()));
        rigid_->forceActivationState(ACTIVE_TAG);
        rigid_->setDeactivationTime(0.0f);
    } else {
        mass_ = 0.0f;
        // Mass 0 is Bullet's mark for an immovable body.
        rigid_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    // Set after the mass, because setMassProps() changes the static flag itself.
    rigid_->setCollisionFlags(flags);
    rigid_->updateInertiaTensor();
}

void Body::updateMass() {
    // A mass of 0 would turn a dynamic body static, so it is raised to at least 0.001.
    const float mass = std::max(mass_, kMinMass);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    shape_->calculateLocalInertia(mass, inertia);
    rigid_->setMassProps(mass, inertia);
    rigid_->updateInertiaTensor();
}

bool Body::writeBack() {
    const btTransform& transform = rigid_->getWorldTransform();
    shapeRotation = toQuat(transform.getRotation());
    shapePosition = toVec3(transform.getOrigin());
    // Undoes the centre offset from applyPose(): with centre (0, 1, 0), scale 2 and no rotation, a
    // body at height 5 puts the object at 3.
    const eng::Vec3 position = shapePosition - shapeRotation * (center_ * pose.scale);
    // Copied before the early return, so a body that did not move still reports its current
    // velocity.
    if (rigidbody != nullptr) rigidbody->velocity_ = toVec3(rigid_->getLinearVelocity());
    if (position == pose.position && shapeRotation == pose.rotation) return false;
    object_.setPositionAndRotation(position, shapeRotation);
    // Keep what the object reports, so the next read does not take rounding for a teleport.
    pose = poseOf(object_);
    return true;
}

} // namespace physics::detail
