#pragma once

// Conversions between the engine's glm types and Bullet's. Internal to the physics layer.

#include "platform/engine/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

namespace physics::detail {

inline btVector3 toBullet(eng::Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(eng::Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline eng::Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline eng::Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace physics::detail
