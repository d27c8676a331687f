#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/PlayerControls.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Raycast.h"
#include "platform/physics/Rigidbody.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using testsupport::kFrame;

// A floor, a wall across +z and a player standing between, walking through the world's
// PlayerControls service as the platform's controls would feed it.
class WalkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setService<fpkit::PlayerControls>(&controls);
        block("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        player = &world.createObject("Player");
        player->setLayer(physics::kIgnoreRaycastLayer);
        player->addComponent<physics::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        eye = &world.createObject("Eye", player);
        eye->setLocalPosition({0.0f, 1.6f, 0.0f});
        eye->setTag("MainCamera");
        eye->addComponent<eng::Camera>();
        walker = &player->addComponent<fpkit::FirstPersonWalker>();
        walker->camera = *eye;
        step(3);
    }

    eng::SceneObject& block(const std::string& name, eng::Vec3 centre, eng::Vec3 size, int layer = 0) {
        eng::SceneObject& object = world.createObject(name);
        object.setPosition(centre);
        object.setLayer(layer);
        object.addComponent<physics::BoxCollider>().size = size;
        return object;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            controls.clearPresses();
            controls.look = eng::Vec2(0.0f);
        }
    }

    eng::World world;
    physics::PhysicsWorld physics{world};
    fpkit::PlayerControls controls;
    eng::SceneObject* player = nullptr;
    eng::SceneObject* eye = nullptr;
    fpkit::FirstPersonWalker* walker = nullptr;
};

TEST_F(WalkerTest, WalksForwardAtWalkingAndRunningSpeed) {
    controls.move = {0.0f, 1.0f};
    step(60);
    EXPECT_NEAR(player->position().z, walker->walkSpeed, 0.1f);
    EXPECT_NEAR(player->position().y, 0.0f, 0.01f);
    controls.run = true;
    step(60);
    EXPECT_NEAR(player->position().z, walker->walkSpeed + walker->runSpeed, 0.15f);
}

TEST_F(WalkerTest, StopsAtAWallAndSlidesAlongIt) {
    block("Wall", {0.0f, 1.5f, 2.0f}, {10.0f, 3.0f, 0.2f});
    // Against the wall at an angle: the part along the wall remains.
    controls.move = glm::normalize(eng::Vec2(1.0f, 1.0f));
    step(120);
    const eng::Vec3 at = player->position();
    EXPECT_LE(at.z, 2.0f - 0.1f - walker->radius + 0.005f);
    EXPECT_GT(at.z, 2.0f - 0.1f - walker->radius - 0.04f);
    EXPECT_GT(at.x, 2.0f); // kept sliding sideways
}

TEST_F(WalkerTest, IgnoreRaycastSceneryStillBlocksButOwnCollidersDoNot) {
    // A shelf body on the layer that looks and taps ignore.
    block("Shelf", {0.0f, 1.0f, 1.5f}, {2.0f, 2.0f, 0.5f}, physics::kIgnoreRaycastLayer);
    // Something the player carries hangs in front of the eye, on the same layer.
    eng::SceneObject& carried = world.createObject("Carried", eye);
    carried.setLocalPosition({0.0f, -0.4f, 0.6f});
    carried.setLayer(physics::kIgnoreRaycastLayer);
    carried.addComponent<physics::BoxCollider>().size = eng::Vec3(0.5f);
    controls.move = {0.0f, 1.0f};
    step(90);
    EXPECT_GT(player->position().z, 0.5f);                           // not held back by the carried box
    EXPECT_LE(player->position().z, 1.25f - walker->radius + 0.01f); // stopped by the shelf
}

TEST_F(WalkerTest, StepsUpALowLedgeButNotAHighOne) {
    block("Step", {0.0f, 0.1f, 3.0f}, {4.0f, 0.2f, 4.0f});
    block("Ledge", {3.0f, 0.4f, 1.5f}, {1.0f, 0.8f, 1.0f});
    controls.move = {0.0f, 1.0f};
    step(60);
    EXPECT_NEAR(player->position().y, 0.2f, 0.02f);
    EXPECT_GT(player->position().z, 1.2f);

    fpkit::placePlayer(*player, {3.0f, 0.0f, 0.0f}, 0.0f);
    step(60);
    EXPECT_NEAR(player->position().y, 0.0f, 0.02f);
    EXPECT_LT(player->position().z, 1.0f);
}

TEST_F(WalkerTest, JumpsAndLandsAgain) {
    controls.jump = true;
    step(1);
    EXPECT_FALSE(walker->grounded());
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        step(1);
        highest = std::max(highest, player->position().y);
    }
    // v² / 2g
    EXPECT_NEAR(highest, walker->jumpSpeed * walker->jumpSpeed / (2.0f * walker->gravity), 0.08f);
    EXPECT_TRUE(walker->grounded());
    EXPECT_NEAR(player->position().y, 0.0f, 0.01f);
}

TEST_F(WalkerTest, FallsOffAnEdgeUnderGravity) {
    fpkit::placePlayer(*player, {0.0f, 3.0f, 0.0f}, 0.0f);
    step(1);
    EXPECT_FALSE(walker->grounded());
    step(60);
    EXPECT_TRUE(walker->grounded());
    EXPECT_NEAR(player->position().y, 0.0f, 0.01f);
}

TEST_F(WalkerTest, LookingTurnsTheBodyAndTiltsTheEyeWithinItsLimits) {
    controls.look = {30.0f, 20.0f};
    step(1);
    EXPECT_NEAR(walker->yaw(), 30.0f, 0.01f);
    EXPECT_NEAR(walker->pitch(), 20.0f, 0.01f);
    // The eye looks up: its forward rises.
    EXPECT_GT(eye->forward().y, 0.3f);
    for (int i = 0; i < 10; ++i) {
        controls.look = {0.0f, 40.0f};
        step(1);
    }
    EXPECT_NEAR(walker->pitch(), walker->maxPitch, 0.01f);
    for (int i = 0; i < 10; ++i) {
        controls.look = {0.0f, -40.0f};
        step(1);
    }
    EXPECT_NEAR(walker->pitch(), walker->minPitch, 0.01f);
    // Walking follows the body's heading, not the eye's tilt.
    controls.move = {0.0f, 1.0f};
    step(30);
    const eng::Vec3 p = player->position();
    EXPECT_NEAR(p.x / p.z, std::tan(glm::radians(30.0f)), 0.02f);
}

// The carrying controls reach the carrier: pick up the box in view, then throw it, and it
// flies ahead under Bullet's dynamics and comes to rest on the floor.
TEST_F(WalkerTest, PicksUpAndThrowsABoxThatLandsAhead) {
    auto& hands = player->addComponent<fpkit::Carrier>();
    eng::SceneObject& stand = block("Stand", {0.0f, 0.7f, 1.5f}, {0.6f, 1.4f, 0.6f});
    eng::SceneObject& box = block("Box", {0.0f, 1.6f, 1.5f}, eng::Vec3(0.4f));
    box.addComponent<physics::Rigidbody>();
    box.addComponent<fpkit::Interactable>();
    step(2);
    controls.pickUp = true;
    step(1);
    ASSERT_NE(hands.carried(), nullptr);
    world.destroy(&stand);
    step(1);
    controls.throwObject = true;
    step(1);
    EXPECT_EQ(hands.carried(), nullptr);
    step(120);
    EXPECT_GT(box.position().z, 2.0f);
    EXPECT_NEAR(box.position().y, 0.2f, 0.05f);
}

TEST_F(WalkerTest, StandsStillWithoutControls) {
    world.setService<fpkit::PlayerControls>(nullptr);
    step(30);
    EXPECT_NEAR(glm::length(player->position()), 0.0f, 1e-4f);
}

} // namespace
