#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class World;

// A perspective camera looking along its object's forward axis. Screen points are in pixels
// with the origin at the bottom left; viewport points run from 0 to 1 across the view, and
// their z is the distance in front of the camera (negative behind it).
class Camera : public Cloneable<Camera> {
public:
    ENG_CLASS_INFO

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // The camera of the first active object tagged "MainCamera", if any.
    static Camera* main(World& world);
    static const Camera* main(const World& world);
};

} // namespace eng
