/*
 * Converts points between world space, the viewport and screen pixels, and builds the matrices for
 * drawing. The point and ray conversions work in the camera's own space, where +z is forward, and
 * share the same half-angle tangent and aspect ratio, so the two directions agree. Pixel versions
 * only scale to or from the viewport ones.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace eng {

const ClassInfo& Camera::staticClassInfo() {
    static const ClassInfo info("Camera");
    return info;
}

float Camera::aspect() const {
    const Vec2 size = world().screenSize();
    // A screen of zero height would divide by zero, so it counts as square.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Vec3 Camera::worldToViewportPoint(Vec3 worldPoint) const {
    const SceneObject& self = object();
    // Undoes the camera's position and rotation. With a 90 degree field of view and a square
    // screen, a local point (1, 0, 2) has tanHalf 1, so x is 0.5 and the result is (0.75, 0.5, 2).
    // Behind the camera the negative depth mirrors x and y, so callers must check z.
    const Vec3 local = glm::inverse(self.rotation()) * (worldPoint - self.position());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float depth = local.z;
    // A point level with the camera has no projection; the centre stands in for the division by
    // nearly zero.
    if (std::abs(depth) < 1e-6f) return {0.5f, 0.5f, depth};
    const float x = local.x / (depth * tanHalf * aspect());
    const float y = local.y / (depth * tanHalf);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 v = worldToViewportPoint(worldPoint);
    const Vec2 size = world().screenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
                     1.0f};
    const Vec3 direction = glm::normalize(object().rotation() * local);
    // The ray starts nearClip along its direction, so distances along it are not measured from the
    // camera itself.
    return Ray{object().position() + direction * nearClip, direction};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec2 size = world().screenSize();
    return viewportPointToRay({size.x > 0 ? screen.x / size.x : 0.5f, size.y > 0 ? screen.y / size.y : 0.5f});
}

Mat4 Camera::viewMatrix() const {
    // The renderer looks down -z in a right-handed space; flip z so our +z forward maps onto it.
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    // Built from position and rotation alone, so the object's scale does not affect the view.
    const Mat4 world = glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    return flip * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Camera* Camera::main(World& world) {
    return const_cast<Camera*>(main(std::as_const(world)));
}

const Camera* Camera::main(const World& world) {
    const SceneObject* object = world.findWithTag("MainCamera");
    return object ? object->getComponent<Camera>() : nullptr;
}

} // namespace eng
