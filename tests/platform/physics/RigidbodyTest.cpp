/*
 * Steps scenes with a crate over a floor and checks how the simulated body and the object's
 * transform drive each other. Normally the simulation moves the object; while the body is
 * kinematic, disabled or teleported, the transform has the say. Most checks let the crate settle
 * and compare it with one shared resting pose. The rest cover triggers, free motion, stopped time
 * and a world without physics.
 */
#include "PhysicsScene.h"

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

using eng::SceneObject;
using eng::Vec3;
using physics::Rigidbody;

namespace {

// A floor whose top is at y = 0 (a box, or a mesh quad) and a unit crate above it.
struct DropScene : PhysicsScene {
    // The body runs after all members are initialized, so the floor declared further down already
    // exists here.
    explicit DropScene(bool meshFloor = false) {
        if (meshFloor) {
            // Wound so that the triangle normals point up, towards the falling crate: the edges
            // (10, 0, 10) and (10, 0, 0) of the first one have a cross product along +y.
            floor.addComponent<physics::MeshCollider>(
                std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
        } else {
            // A box 1 unit high centered at -0.5 has its top at 0, level with the mesh floor.
            floor.setPosition({0, -0.5f, 0});
            floor.addComponent<physics::BoxCollider>().size = {10, 1, 10};
        }
    }
    // These initializers use the world and physics of the base class, which is built first. The
    // order below counts too: the body is added to the crate, so the crate must come before it.
    SceneObject& floor = world.createObject("floor");
    SceneObject& crate = box("crate", {0, 3, 0});
    Rigidbody& body = crate.addComponent<Rigidbody>();

    void expectResting(const char* what) const {
        // Half the crate's height above the floor. The small margin leaves room for the solver's
        // contact depth.
        EXPECT_NEAR(crate.position().y, 0.5f, 0.02f) << what;
        EXPECT_NEAR(crate.position().x, 0.0f, 0.01f) << what;
        EXPECT_NEAR(crate.position().z, 0.0f, 0.01f) << what;
        EXPECT_LT(glm::length(body.velocity()), 0.05f) << what;
    }
};

TEST(Rigidbody, DroppedBoxFallsAndComesToRestOnTheFloor) {
    DropScene scene;
    EXPECT_EQ(boxOf(scene.crate).attachedRigidbody(), &scene.body);
    scene.step(10);
    EXPECT_LT(scene.crate.position().y, 2.9f);
    EXPECT_LT(scene.body.velocity().y, -1.0f);
    scene.step(170);
    scene.expectResting("after three seconds");
}

// Each case disturbs the start in its own way, but all must end in the same resting pose above the
// origin.
TEST(Rigidbody, LandsWhateverTheWayItIsDropped) {
    struct Case {
        const char* name;
        bool meshFloor;
        float frame;
        std::function<void(DropScene&)> setUp;
    };
    const Case cases[] = {
        {"on a mesh floor", true, kFrame, [](DropScene&) {}},
        {"in long frames", false, 0.1f, [](DropScene&) {}},
        {"held kinematic under a parent, then let go", false, kFrame,
         [](DropScene& s) {
             SceneObject& hand = s.world.createObject("hand");
             hand.setPosition({0, 3, 0});
             s.crate.setParent(&hand);
             s.body.isKinematic = true;
             for (int i = 1; i <= 30; ++i) {
                 // Moves 1/15 of a unit per step, so after 30 steps the hand and the crate are at
                 // x 2.
                 hand.setPosition({static_cast<float>(i) / 15.0f, 3, 0});
                 s.step();
             }
             EXPECT_NEAR(s.crate.position().x, 2.0f, 1e-5f) << "a kinematic body follows its transform";
             EXPECT_NEAR(s.crate.position().y, 3.0f, 1e-5f) << "a kinematic body follows its transform";
             // Brings the crate back over the origin before it is let go, since the resting check
             // expects x 0.
             hand.setPosition({0, 3, 0});
             s.crate.setParent(nullptr);
             s.body.isKinematic = false;
         }},
        {"rigidbody added after the collider and enabled late", false, kFrame,
         [](DropScene& s) {
             s.body.setEnabled(false);
             s.step(30);
             EXPECT_NEAR(s.crate.position().y, 3.0f, 1e-5f)
                 << "a disabled rigidbody does not move its object";
             s.body.setEnabled(true);
         }},
        {"teleported while falling", false, kFrame,
         [](DropScene& s) {
             s.step(20);
             // The jump must replace the simulated position; a body that kept its own would pull
             // the crate back.
             s.crate.setPosition({0, 4, 0});
         }},
    };
    for (const Case& c : cases) {
        DropScene scene(c.meshFloor);
        c.setUp(scene);
        testsupport::stepFrames(scene.world, 240, c.frame);
        scene.expectResting(c.name);
    }
}

// A sleeping body is not simulated until something wakes it, so each way of losing the floor has
// to wake the crate.
TEST(Rigidbody, ARestingBoxFallsWhenItsSupportGoes) {
    struct Case {
        const char* name;
        std::function<void(DropScene&)> takeAway;
    };
    const Case cases[] = {
        {"floor collider disabled", [](DropScene& s) { boxOf(s.floor).setEnabled(false); }},
        {"floor hidden", [](DropScene& s) { s.floor.setActive(false); }},
        {"floor moved away",
         [](DropScene& s) {
             // The 10-unit floor now spans x 15 to 25, well clear of the crate.
             s.floor.setPosition({20, -0.5f, 0});
         }},
        {"floor destroyed", [](DropScene& s) { s.world.destroy(&s.floor); }},
    };
    for (const Case& c : cases) {
        DropScene scene;
        scene.step(600); // long enough for the box to fall asleep
        // Confirms the crate was at rest first, so the fall below can only come from the lost
        // support.
        scene.expectResting(c.name);
        c.takeAway(scene);
        scene.step(30);
        // Resting height is 0.5, so this asks for a drop of more than 1 unit, past the old floor
        // surface.
        EXPECT_LT(scene.crate.position().y, -0.5f) << c.name;
    }
}

TEST(Rigidbody, FallsThroughATriggerAndTellsIt) {
    DropScene scene;
    TriggerLog log;
    // The zone fills y 1.4 to 1.6. The crate starts with its bottom at 2.5 and rests with its top
    // at 1, so it passes right through and each side gets one entry.
    SceneObject& zone = scene.box("zone", {0, 1.5f, 0}, {4, 0.2f, 4}, true);
    probe(zone, log);
    probe(scene.crate, log);
    scene.step(180);
    EXPECT_EQ(log.count("zone"), 1);
    EXPECT_EQ(log.count("crate"), 1);
    scene.expectResting("below the trigger");
}

TEST(Rigidbody, KeepsAGivenVelocityWithoutGravity) {
    PhysicsScene scene;
    SceneObject& puck = scene.box("puck", {0, 0, 0});
    auto& body = puck.addComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({1, 0, 0});
    scene.step(60);
    EXPECT_NEAR(puck.position().x, 1.0f, 0.02f);
    EXPECT_NEAR(puck.position().y, 0.0f, 1e-4f);
    // Speed must not fade, so there may be no noticeable damping by default.
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-3f);
}

TEST(Rigidbody, StandsStillWhileTimeIsStopped) {
    DropScene scene;
    scene.world.setTimeScale(0.0f);
    scene.step(60);
    // Compared exactly: with time stopped, even a rounding change from writing the pose back would
    // fail.
    EXPECT_EQ(scene.crate.position(), Vec3(0, 3, 0));
}

// Without a physics world the components must still attach and step quietly, leaving the crate
// where it was.
TEST(Rigidbody, WorksWithoutAPhysicsWorldAsAPlainComponent) {
    eng::World world;
    SceneObject& crate = world.createObject("crate");
    crate.addComponent<physics::BoxCollider>();
    crate.addComponent<Rigidbody>();
    testsupport::stepFrames(world, 10);
    EXPECT_EQ(crate.position(), Vec3(0.0f));
    EXPECT_EQ(physics::PhysicsWorld::of(world), nullptr);
}

} // namespace
