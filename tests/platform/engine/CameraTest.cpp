/*
 * Checks a camera's conversions between world, viewport and screen space, and back from a screen
 * point to a ray. Each test builds its own world with one camera, projects a point and compares
 * the result within a small tolerance, since the values come from float matrices.
 */
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    eng::Vec3 target;
    float expectX;
    float expectY;
    float expectZ;
};

TEST(Camera, ViewportPointsOfTargetsAroundTheCamera) {
    eng::World world;
    eng::SceneObject& object = world.createObject("cam");
    auto& camera = object.addComponent<eng::Camera>();
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 10.0f}, 0.5f, 0.5f, 10.0f},
        {"behind", {0.0f, 0.0f, -4.0f}, 0.5f, 0.5f, -4.0f},
    };
    for (const Case& c : cases) {
        // Viewport x and y are 0.5 at the centre, and z is the signed depth, so the point 4 behind
        // the camera gives -4.
        const eng::Vec3 v = camera.worldToViewportPoint(c.target);
        EXPECT_NEAR(v.x, c.expectX, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expectY, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, c.expectZ, 1e-4f) << c.what;
    }
    const eng::Vec3 right = camera.worldToViewportPoint({5.0f, 0.0f, 10.0f});
    EXPECT_GT(right.x, 0.5f) << "+x is to the right";
    const eng::Vec3 screen = camera.worldToScreenPoint({0.0f, 0.0f, 10.0f});
    // Half of 1280 by 720, the size in force when the test sets none.
    EXPECT_NEAR(screen.x, 640.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 360.0f, 1e-2f);
}

TEST(Camera, ScreenPointToRayPassesThroughTheProjectedPoint) {
    eng::World world;
    eng::SceneObject& object = world.createObject("cam");
    object.setPosition({1.0f, 2.0f, 3.0f});
    object.setEulerAngles({10.0f, 40.0f, 0.0f});
    auto& camera = object.addComponent<eng::Camera>();
    const eng::Vec3 target{4.0f, 1.0f, 9.0f};
    const eng::Vec3 screen = camera.worldToScreenPoint(target);
    const eng::Ray ray = camera.screenPointToRay({screen.x, screen.y});
    const eng::Vec3 toTarget = glm::normalize(target - ray.origin);
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1.0f, 1e-4f);
}

} // namespace
