#pragma once

// Ray casts against the bodies of a physics world: the broadphase finds the candidates, boxes
// are tested exactly, meshes through their triangle tree. Internal to the physics layer.

#include "platform/engine/Math.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace physics::detail {

class Body;

// Where a ray (unit `direction`) enters an oriented box, if it does so within `maxDistance`.
// A ray that starts inside the box does not hit it.
bool rayHitsBox(eng::Vec3 origin, eng::Vec3 direction, float maxDistance, eng::Vec3 boxCenter,
                eng::Quat boxRotation, eng::Vec3 halfExtents, float& distance, eng::Vec3& normal);

class RayQuery : public btBroadphaseRayCallback {
public:
    RayQuery(eng::Vec3 origin, eng::Vec3 direction, float reach, uint32_t layerMask, bool hitTriggers);

    // Runs the query over the broadphase.
    void run(btBroadphaseInterface& broadphase);
    bool process(const btBroadphaseProxy* proxy) override;

    Body* hitBody = nullptr;
    float distance = 0.0f;
    eng::Vec3 normal{0.0f};

private:
    bool accepts(const Body& body) const;
    void testMesh(Body& body);

    eng::Vec3 origin_;
    eng::Vec3 direction_;
    float reach_;
    uint32_t layerMask_;
    bool hitTriggers_;
};

} // namespace physics::detail
