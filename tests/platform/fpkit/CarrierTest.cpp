/*
 * Checks how a carrier highlights what the player looks at, picks it up, carries it and lets it
 * go, and how the pose helpers aim the camera. The fixture builds a player, camera and hold point,
 * and each test adds boxes and steps the world. The step matters: it updates the highlight from
 * the current view, and destroyed objects are gone after it. The highlight hooks write to a shared
 * event list, which shows their order as well as their number.
 */
#include "platform/fpkit/Carrier.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::kFrame;

// The player at the origin facing +z with its camera 1.6 up and the hold point as the
// camera's first child; boxes are put around it by the tests.
class CarrierTest : public ::testing::Test {
protected:
    // The carrier's own holdPoint is not set here, yet the tests expect boxes under this hold
    // point, so the carrier has to find it by itself.
    void SetUp() override {
        world.build([&] {
            player = &world.createObject("Player");
            player->setTag("Player");
            camera = &world.createObject("PlayerCamera", player);
            camera->setTag("MainCamera");
            camera->setLocalPosition({0, 1.6f, 0});
            camera->addComponent<eng::Camera>();
            holdPoint = &world.createObject("HoldPoint", camera);
            holdPoint->setLocalPosition({0, -0.5f, 0.8f});
            carrier = &player->addComponent<fpkit::Carrier>();
            carrier->onHighlight = [this](eng::SceneObject& o) { events.push_back("lit " + o.name()); };
            carrier->onRemoveHighlight = [this](eng::SceneObject& o) { events.push_back("out " + o.name()); };
        });
        // One frame passes with nothing in view, so tests start with an empty event list.
        world.step(kFrame);
    }

    // A half-metre box at eye height `distance` ahead.
    fpkit::Interactable& box(const std::string& name, float distance, bool withBody = false) {
        fpkit::Interactable* made = nullptr;
        world.build([&] {
            eng::SceneObject& object = world.createObject(name);
            // The distance is to the centre; the near face is 0.25 closer to the eye.
            object.setPosition({0, 1.6f, distance});
            object.addComponent<physics::BoxCollider>().size = eng::Vec3(0.5f);
            if (withBody) object.addComponent<physics::Rigidbody>();
            made = &object.addComponent<fpkit::Interactable>();
        });
        return *made;
    }

    eng::World world;
    // Declared after the world it refers to, so it is destroyed before it.
    physics::PhysicsWorld physics{world};
    eng::SceneObject* player = nullptr;
    eng::SceneObject* camera = nullptr;
    eng::SceneObject* holdPoint = nullptr;
    fpkit::Carrier* carrier = nullptr;
    std::vector<std::string> events;
};

TEST_F(CarrierTest, HighlightsWhatIsLookedAtWithinReach) {
    struct Case {
        float distance;
        bool lit;
    };
    // The near faces are at 1.25, 2.45, 3.15 and 7.75 from the eye, so the limit of reach is
    // tested between the second and the third.
    for (const Case& c : {Case{1.5f, true}, Case{2.7f, true}, Case{3.4f, false}, Case{8.0f, false}}) {
        SCOPED_TRACE(c.distance);
        fpkit::Interactable& target = box("Box", c.distance);
        world.step(kFrame);
        EXPECT_EQ(target.isHighlighted(), c.lit);
        EXPECT_EQ(carrier->highlighted(), c.lit ? &target : nullptr);
        // Removed before the next case, or a nearer box would stay in front of a farther one.
        world.destroy(&target.object());
        world.step(kFrame);
    }
}

TEST_F(CarrierTest, TheHooksMarkTheLookArrivingAndLeavingOnce) {
    box("Near", 2.0f);
    fpkit::Interactable& left = box("Left", 2.0f);
    // Moved aside before the first step, since it was made in the same place as "Near".
    left.object().setPosition({-2, 1.6f, 2});
    testsupport::stepFrames(world, 5);
    EXPECT_EQ(events, std::vector<std::string>{"lit Near"}) << "a steady look changes nothing";
    fpkit::lookAt(*player, *camera, left.object().position());
    world.step(kFrame);
    // The old highlight goes out before the new one is lit, so the two are never marked together.
    EXPECT_EQ(events, (std::vector<std::string>{"lit Near", "out Near", "lit Left"}));
    // Tilts the view away from both boxes: the highlight must go out even when nothing replaces
    // it.
    fpkit::tiltCamera(*camera, -80.0f);
    world.step(kFrame);
    EXPECT_EQ(events.back(), "out Left");
    EXPECT_EQ(carrier->highlighted(), nullptr);
}

TEST_F(CarrierTest, APlainColliderIsNotHighlighted) {
    // It has a collider to be hit but no Interactable, so looking at it must not call the hooks.
    world.createObject("Wall").addComponent<physics::BoxCollider>();
    world.find("Wall")->setPosition({0, 1.6f, 2});
    world.step(kFrame);
    EXPECT_EQ(carrier->highlighted(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(CarrierTest, APickedUpBoxHangsUnderTheCameraAsFirstChildOfTheHoldPoint) {
    fpkit::Interactable& target = box("Box", 2.0f);
    int pickedUp = 0;
    target.onPickedUp.addListener([&] { ++pickedUp; });
    // With a child already under the hold point, attaching the box would put it last; it must also
    // be moved to the front.
    world.createObject("Earlier", holdPoint);
    world.step(kFrame);
    // Takes whatever is highlighted, hence the step before it, while pickUp takes the box it is
    // given.
    carrier->PickUp();
    EXPECT_EQ(pickedUp, 1);
    EXPECT_TRUE(target.isPickedUp());
    EXPECT_EQ(carrier->carried(), &target);
    EXPECT_EQ(camera->child(0), holdPoint);
    EXPECT_EQ(holdPoint->child(0), &target.object());
    EXPECT_EQ(target.object().localPosition(), eng::Vec3(0.0f));
    EXPECT_EQ(events.back(), "out Box") << "the carried box is no longer highlighted";
    // On this layer the box hanging in front of the camera does not catch the look.
    EXPECT_EQ(target.object().layer(), physics::kIgnoreRaycastLayer);

    fpkit::placePlayer(*player, {5, 0, 5}, 90.0f);
    world.step(kFrame);
    EXPECT_NEAR(glm::distance(target.object().position(), holdPoint->position()), 0.0f, 1e-5f)
        << "it goes along";
    EXPECT_EQ(carrier->highlighted(), nullptr);
}

TEST_F(CarrierTest, OnlyOneBoxIsCarriedAtATime) {
    fpkit::Interactable& first = box("First", 2.0f);
    fpkit::Interactable& second = box("Second", 2.0f);
    // Out of view, so only the direct calls decide what is picked up.
    second.object().setPosition({10, 0, 0});
    world.step(kFrame);
    EXPECT_TRUE(carrier->pickUp(first));
    EXPECT_FALSE(carrier->pickUp(second));
    EXPECT_EQ(second.object().parent(), nullptr);
    // With full hands this changes nothing either.
    carrier->PickUp();
    EXPECT_EQ(carrier->carried(), &first);
}

TEST_F(CarrierTest, ADroppedBoxStaysWhereItWasAndFallsWithABody) {
    struct Case {
        const char* name;
        bool withBody;
    };
    for (const Case& c : {Case{"plain", false}, Case{"with body", true}}) {
        SCOPED_TRACE(c.name);
        fpkit::Interactable& target = box(c.name, 2.0f, c.withBody);
        world.step(kFrame);
        ASSERT_TRUE(carrier->pickUp(target));
        // Time for gravity to act: a body that was still simulated would sink below the hold
        // point.
        testsupport::stepFrames(world, 10);
        EXPECT_EQ(target.object().position().y, holdPoint->position().y) << "held still while carried";
        const eng::Vec3 where = target.object().position();
        int dropped = 0;
        target.onDropped.addListener([&] { ++dropped; });
        carrier->Drop();
        EXPECT_EQ(dropped, 1);
        EXPECT_EQ(target.object().parent(), nullptr);
        // Letting go detaches the box but keeps its world position, compared exactly.
        EXPECT_EQ(target.object().position(), where);
        EXPECT_EQ(target.object().layer(), 0);
        EXPECT_FALSE(target.isPickedUp());
        testsupport::stepFrames(world, 30);
        if (c.withBody) {
            // There is no floor in this scene. 30 frames are half a second, in which a free fall
            // under Earth's gravity covers about 1.2 m, so 0.5 leaves a wide margin.
            EXPECT_LT(target.object().position().y, where.y - 0.5f);
        } else {
            EXPECT_EQ(target.object().position(), where);
        }
        world.destroy(&target.object());
        world.step(kFrame);
    }
}

TEST_F(CarrierTest, ClearingThePickedUpStateFreesTheHands) {
    fpkit::Interactable& first = box("First", 2.0f);
    world.step(kFrame);
    ASSERT_TRUE(carrier->pickUp(first));
    // The state is cleared on the box, not through the carrier, and the carrier must notice it.
    first.clearPickedUp();
    EXPECT_EQ(carrier->carried(), nullptr);
    EXPECT_FALSE(first.isPickedUp());
    fpkit::Interactable& second = box("Second", 2.0f);
    EXPECT_TRUE(carrier->pickUp(second));
    EXPECT_EQ(holdPoint->child(0), &second.object()) << "the newest box is the first child";
}

TEST_F(CarrierTest, ADestroyedCarriedBoxLeavesTheHandsFree) {
    fpkit::Interactable& target = box("Box", 2.0f);
    world.step(kFrame);
    ASSERT_TRUE(carrier->pickUp(target));
    world.destroy(&target.object());
    world.step(kFrame);
    // The carrier must report empty hands and not a pointer to the destroyed box.
    EXPECT_EQ(carrier->carried(), nullptr);
}

TEST_F(CarrierTest, WithoutAHoldPointOneIsMadeUnderTheCamera) {
    world.destroy(holdPoint);
    world.step(kFrame);
    fpkit::Interactable& target = box("Box", 2.0f);
    world.step(kFrame);
    // Leaves the carrier with neither a hold point of its own nor one in the scene, so pickUp has
    // to create it.
    carrier->holdPoint = nullptr;
    ASSERT_TRUE(carrier->pickUp(target));
    ASSERT_NE(camera->child(0), nullptr);
    EXPECT_EQ(camera->child(0)->child(0), &target.object());
}

TEST(PlayerPose, LookAtTurnsThePlayerAndTiltsTheCamera) {
    eng::World world;
    eng::SceneObject& player = world.createObject("Player");
    eng::SceneObject& camera = world.createObject("Camera", &player);
    camera.setLocalPosition({0, 1.6f, 0});
    struct Case {
        eng::Vec3 target;
    };
    // From the eye at (1, 1.6, 0) these lie level to the side, behind and below, steeply above,
    // and ahead and below.
    for (const Case& c : {Case{{3, 1.6f, 0}}, Case{{-2, 0.5f, -4}}, Case{{0, 3, 0.5f}}, Case{{1, 1, 1}}}) {
        // Back to the same pose each time, so no case builds on the turn of the one before.
        fpkit::placePlayer(player, {1, 0, 0}, 0.0f);
        fpkit::lookAt(player, camera, c.target);
        // Can be worked out after the turn, because the camera is straight above the player's
        // origin and turning does not move it.
        const eng::Vec3 expected = glm::normalize(c.target - camera.position());
        EXPECT_NEAR(glm::dot(camera.forward(), expected), 1.0f, 1e-5f);
        EXPECT_NEAR(player.up().y, 1.0f, 1e-6f) << "the player stays upright";
    }
}

} // namespace
