/*
 * Checks who owns what when a world and its physics are created, emptied and torn down in
 * different orders. A physics world built from a world joins it and takes in colliders that
 * already exist, while one built without a world has to be registered and removed by hand. Ray
 * casts and collider counts show whether the two sides agree.
 */
#include "PhysicsScene.h"

#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <utility>

using eng::SceneObject;
using eng::Vec3;

namespace {

const eng::Ray kAlongZ{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};

TEST(PhysicsLifetime, WorldBuiltFirstIsTakenInWhenPhysicsArrives) {
    eng::World world;
    SceneObject& wall = world.createObject("wall");
    wall.setPosition({0, 0, 5});
    wall.addComponent<physics::BoxCollider>();
    physics::PhysicsWorld physics(world);
    EXPECT_EQ(physics::PhysicsWorld::of(world), &physics);
    // The const world selects the lookup for read-only callers, which must find the same instance.
    EXPECT_EQ(physics::PhysicsWorld::of(std::as_const(world)), &physics);
    const auto hit = physics.raycast(kAlongZ, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &wall);
}

TEST(PhysicsLifetime, PhysicsRegisteredByHandMayGoBeforeTheWorld) {
    eng::World world;
    SceneObject* crate = nullptr;
    {
        // Built without a world, so the two calls below do the registration.
        physics::PhysicsWorld physics;
        world.addSystem(&physics);
        world.setService<physics::PhysicsWorld>(&physics);
        crate = &world.createObject("crate");
        crate->addComponent<physics::BoxCollider>();
        crate->addComponent<physics::Rigidbody>();
        world.step(kFrame);
        EXPECT_EQ(physics.colliderCount(), 1u);
        // Both registrations must be undone before this scope ends, or the world would keep
        // pointers to a destroyed object.
        world.removeSystem(&physics);
        world.setService<physics::PhysicsWorld>(nullptr);
    }
    // The components no longer know any physics world: switching and destroying is harmless.
    boxOf(*crate).setEnabled(false);
    boxOf(*crate).setEnabled(true);
    world.destroy(crate);
    world.step(kFrame);
}

TEST(PhysicsLifetime, SceneLoadsReleaseEveryCollider) {
    PhysicsScene scene;
    scene.world.registerScene(1, [](eng::World& w) {
        for (int i = 0; i < 3; ++i) {
            SceneObject& shelf = w.createObject("shelf");
            shelf.setPosition({0, 0, 5.0f + static_cast<float>(i)});
            shelf.addComponent<physics::BoxCollider>();
        }
    });
    scene.world.loadSceneNow(1);
    EXPECT_EQ(scene.physics.colliderCount(), 3u);
    // Loading again replaces the first three shelves. A leaked collider would push the count past
    // 3.
    scene.world.loadSceneNow(1);
    EXPECT_EQ(scene.physics.colliderCount(), 3u);
    // The shelves stand at z 5, 6 and 7; the nearest face is at 5 - 0.5 = 4.5.
    EXPECT_NEAR(scene.physics.raycast(kAlongZ, 100.0f)->distance, 4.5f, 1e-4f);
}

} // namespace
