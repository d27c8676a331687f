#include "platform/engine/Math.h"

#include <cmath>

namespace eng {

namespace {
Quat axisAngle(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
} // namespace

Quat quatFromEuler(Vec3 degrees) {
    // Applied to a vector: z first, then x, then y.
    return axisAngle(degrees.y, kUp) * axisAngle(degrees.x, kRight) * axisAngle(degrees.z, kForward);
}

Vec3 eulerFromQuat(Quat q) {
    // Matrix of R = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return Quat{1.0f, 0.0f, 0.0f, 0.0f};
    const Vec3 forward = direction / length;
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        right = glm::cross(kForward, forward);
        if (glm::length(right) < 1e-6f) right = kRight;
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

} // namespace eng
