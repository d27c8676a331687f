/*
 * Finds the nearest collider along a ray: the broadphase proposes bodies and each accepted one is
 * tested exactly. run starts the walk, process receives each candidate and either solves a box
 * directly or passes the body to testMesh. hitBody, distance and normal hold the best hit so far.
 * The search limit is the reach until hitBody is set and the hit distance from then on, so a later
 * body can't move the hit further away. Nothing resets these fields, so a second run would start
 * from the old hit.
 */
#include "platform/physics/RayQuery.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Raycast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <limits>
#include <utility>

namespace physics::detail {

namespace {

// A direction component smaller than this counts as zero, which keeps the slab test from dividing
// by it.
constexpr float kParallel = 1e-12f;
// Used for both the ray's end in run and m_lambda_max in the constructor.
constexpr float kBroadphasePadding = 0.05f;

// The nearest triangle along a segment given in the mesh's unscaled local space.
struct NearestTriangle : btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
        found = true;
        fraction = hitFraction;
        localNormal = hitNormalLocal;
        return hitFraction; // later triangles must be nearer
    }
    bool found = false;
    btScalar fraction = 1.0f;
    btVector3 localNormal{0.0f, 0.0f, 0.0f};
};

} // namespace

// Slab test in the box's own frame: the ray is inside the box where its intervals for the three
// axes overlap. With half extents of 1, a ray from (-5, 0, 0) along +x gets the interval 4 to 6 on
// x and no limit from y and z, so distance is 4 and the normal is -x. The outputs are written only
// on a hit.
bool rayHitsBox(eng::Vec3 origin, eng::Vec3 direction, float maxDistance, eng::Vec3 boxCenter,
                eng::Quat boxRotation, eng::Vec3 halfExtents, float& distance, eng::Vec3& normal) {
    // The conjugate undoes the rotation only for a unit quaternion.
    const eng::Quat toLocal = glm::conjugate(boxRotation);
    const eng::Vec3 o = toLocal * (origin - boxCenter);
    const eng::Vec3 d = toLocal * direction;
    // The comparisons include the faces, so a ray that starts on the surface misses too.
    if (std::abs(o.x) <= halfExtents.x && std::abs(o.y) <= halfExtents.y && std::abs(o.z) <= halfExtents.z)
        return false;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < kParallel) {
            // Parallel to this pair of faces: outside them the ray can never enter, between them
            // the axis sets no limit.
            if (std::abs(o[axis]) > halfExtents[axis]) return false;
            continue;
        }
        float tNear = (-halfExtents[axis] - o[axis]) / d[axis];
        float tFar = (halfExtents[axis] - o[axis]) / d[axis];
        // A negative direction component meets the positive face first.
        if (tNear > tFar) std::swap(tNear, tFar);
        if (tNear > enter) {
            enter = tNear;
            enterAxis = axis;
        }
        exit = std::min(exit, tFar);
        if (enter > exit) return false;
    }
    // No axis was chosen when the direction is zero; a negative entry means the box lies behind
    // the origin.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
    eng::Vec3 localNormal{0.0f};
    localNormal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    distance = enter;
    normal = boxRotation * localNormal;
    return true;
}

RayQuery::RayQuery(eng::Vec3 origin, eng::Vec3 direction, float reach, uint32_t layerMask, bool hitTriggers)
    : origin_(origin), direction_(direction), reach_(reach), layerMask_(layerMask),
      hitTriggers_(hitTriggers) {
    // The base class fields the broadphase reads to test its boxes. A zero component gets a huge
    // inverse in place of a division by zero, and a sign of 1 marks an axis the ray travels
    // backwards.
    for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f ? 1u : 0u;
    }
    m_lambda_max = reach + kBroadphasePadding;
}

void RayQuery::run(btBroadphaseInterface& broadphase) {
    // Resting colliders keep tight bounds and the broadphase leaves out a box that starts exactly
    // at the end of the ray; look a little further and let the exact tests apply the reach.
    broadphase.rayTest(toBullet(origin_), toBullet(origin_ + direction_ * (reach_ + kBroadphasePadding)),
                       *this);
}

// A layer outside 0 to 31 has no bit, so its bodies are refused even by a mask of all layers.
bool RayQuery::accepts(const Body& body) const {
    if ((layerMask_ & layerBit(body.object().layer())) == 0) return false;
    return hitTriggers_ || !body.trigger;
}

// Returns true even after a hit, because a later candidate may still be nearer.
bool RayQuery::process(const btBroadphaseProxy* proxy) {
    Body& body = Body::of(*proxy);
    if (!accepts(body)) return true;
    if (body.box() != nullptr) {
        const float limit = hitBody != nullptr ? distance : reach_;
        float hitDistance = 0.0f;
        eng::Vec3 hitNormal{0.0f};
        // The box test accepts a distance equal to the limit, so the strict comparison keeps the
        // earlier of two equally near bodies.
        if (rayHitsBox(origin_, direction_, limit, body.shapePosition, body.shapeRotation, body.halfExtents,
                       hitDistance, hitNormal) &&
            (hitBody == nullptr || hitDistance < distance)) {
            hitBody = &body;
            distance = hitDistance;
            normal = hitNormal;
        }
    } else {
        testMesh(body);
    }
    return true;
}

// Moves the segment into the mesh's unscaled space instead of scaling the triangles. The hit
// fraction is the same in both spaces: with a limit of 10 and a scale of 2 the local segment is 5
// long, and a fraction of 0.4 gives a world distance of 4.
void RayQuery::testMesh(Body& body) {
    btBvhTriangleMeshShape* mesh = body.meshShape();
    if (mesh == nullptr) return;
    const float limit = hitBody != nullptr ? distance : reach_;
    const eng::Quat toLocal = glm::conjugate(body.shapeRotation);
    const eng::Vec3 from = (toLocal * (origin_ - body.shapePosition)) / body.meshScale;
    const eng::Vec3 to = (toLocal * (origin_ + direction_ * limit - body.shapePosition)) / body.meshScale;
    NearestTriangle nearest(toBullet(from), toBullet(to));
    mesh->performRaycast(&nearest, toBullet(from), toBullet(to));
    if (!nearest.found) return;
    // Normals scale by the inverse of the mesh's scale.
    const eng::Vec3 worldNormal = body.shapeRotation * (toVec3(nearest.localNormal) / body.meshScale);
    const float length = glm::length(worldNormal);
    // Written as a negation so that a NaN length is refused along with zero, before the earlier
    // hit is overwritten.
    if (!(length > 0.0f)) return;
    hitBody = &body;
    distance = nearest.fraction * limit;
    normal = worldNormal / length;
}

} // namespace physics::detail
