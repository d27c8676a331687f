#pragma once

#include "platform/engine/MathTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// World convention: +x right, +y up, +z forward (the direction an object faces).
// Euler angles are in degrees and turn z about the z axis, then x about x, then y about y.
namespace eng {

constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr float kRadToDeg = 57.29578f;

Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat rotation); // each angle in [0, 360)
// The rotation whose forward axis points along `direction`, with `up` as the up hint.
// A zero direction gives the identity.
Quat lookRotation(Vec3 direction, Vec3 up = kUp);

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
};

} // namespace eng
