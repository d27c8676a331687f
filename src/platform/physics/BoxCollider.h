#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

namespace physics {

// An oriented box in the object's local space, scaled by the object's lossy scale.
class BoxCollider : public eng::Cloneable<BoxCollider, Collider> {
public:
    ENG_CLASS_INFO

    eng::Vec3 center{0.0f}; // local
    eng::Vec3 size{1.0f};   // local, full edge lengths
};

} // namespace physics
