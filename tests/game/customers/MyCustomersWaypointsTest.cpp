/*
 * Steps a waypoint walker by itself, with none of the shop around it, in frames of a fixed length
 * so that each expected position can be worked out by hand. A helper builds the customer and its
 * waypoints, and the tests then advance the world and read position, facing and waypoint index.
 * Within a frame the walker moves, turns towards its current waypoint and then advances the index
 * if it is close enough. The checks on facing and on the index depend on that order.
 */
#include "game/customers/MyCustomersWaypoints.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Distance per frame is speed times this value: speed 2 gives 0.2 units and speed 10 gives one
// whole unit.
constexpr float kWalkFrame = 0.1f;

// A customer at `start` walking to waypoints at the given positions.
struct Walk {
    eng::SceneObject* customer = nullptr;
    MyCustomersWaypoints* walker = nullptr;
};

// Speed and waypoints are set inside the build call, so they are in place before the first step.
// The returned pointers refer to objects that live in the given world and must not be used after
// it is gone.
Walk makeWalk(eng::World& world, eng::Vec3 start, const std::vector<eng::Vec3>& points, float speed) {
    Walk walk;
    world.build([&] {
        walk.customer = &world.createObject("Customer");
        walk.customer->setPosition(start);
        walk.walker = &walk.customer->addComponent<MyCustomersWaypoints>();
        walk.walker->speed = speed;
        for (eng::Vec3 point : points) {
            eng::SceneObject& waypoint = world.createObject("Waypoint");
            waypoint.setPosition(point);
            walk.walker->waypoints.push_back(waypoint);
        }
    });
    return walk;
}

// Each test must call build before anything else, because customer and walker are null until then
// and position() follows the pointer unchecked.
class WalkerTest : public ::testing::Test {
protected:
    void build(eng::Vec3 start, const std::vector<eng::Vec3>& points, float speed) {
        const Walk walk = makeWalk(world, start, points, speed);
        customer = walk.customer;
        walker = walk.walker;
    }
    void frames(int count) { testsupport::stepFrames(world, count, kWalkFrame); }
    eng::Vec3 position() const { return customer->position(); }

    eng::World world;
    eng::SceneObject* customer = nullptr;
    MyCustomersWaypoints* walker = nullptr;
};

void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(WalkerTest, WalksAtItsSpeedAndFacesTheWaypoint) {
    build({0, 0, 0}, {{10, 0, 0}}, 2.0f); // 0.2 per frame
    frames(1);                            // the start step; the first frame step moves too
    expectNear(position(), {0.2f, 0, 0});
    // Five frames in total at 0.2 each, which makes 1.0.
    frames(4);
    expectNear(position(), {1.0f, 0, 0});
    expectNear(customer->forward(), {1, 0, 0});
    EXPECT_EQ(walker->waypointIndex(), 0);
}

TEST_F(WalkerTest, AHigherWaypointTiltsTheCustomer) {
    build({0, 0, 0}, {{0, 10, 10}}, 1.0f);
    frames(1);
    // Measured from the position after the step. The target lies as high as it is far, so the
    // facing tilts up by 45 degrees instead of staying level.
    const eng::Vec3 toTarget = glm::normalize(eng::Vec3(0, 10, 10) - position());
    expectNear(customer->forward(), toTarget);
}

// The distance is tested after the move. Speed 9.1 covers 0.91 and leaves 0.09, so the index
// advances; speed 8.9 leaves 0.11 and it does not. A start at 0.9 leaves a tenth, which is not
// below the limit. Each case builds its own world, hence no fixture.
TEST(Walker, ArrivalIsADistanceBelowATenth) {
    struct Case {
        float startX; // the waypoint stands at x = 1
        float speed;
        int indexAfterOneFrame;
    };
    // Speed 0: the index advances only when the customer already stands close enough.
    for (const Case& c : {Case{0.95f, 0.0f, 1}, Case{0.9f, 0.0f, 0}, Case{0.5f, 0.0f, 0}, Case{0.0f, 9.1f, 1},
                          Case{0.0f, 8.9f, 0}, Case{0.0f, 100.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << "start " << c.startX << " speed " << c.speed);
        eng::World fresh;
        const Walk walk = makeWalk(fresh, {c.startX, 0, 0}, {{1, 0, 0}, {5, 0, 0}}, c.speed);
        fresh.step(kWalkFrame);
        EXPECT_EQ(walk.walker->waypointIndex(), c.indexAfterOneFrame);
        if (c.speed == 0.0f) expectNear(walk.customer->position(), {c.startX, 0, 0});
    }
}

TEST_F(WalkerTest, ALongStepLandsExactlyOnTheWaypointAndAdvancesInThatFrame) {
    build({0, 0, 0}, {{0.5f, 0, 0}, {0.5f, 0, -30}}, 100.0f);
    frames(1);
    EXPECT_EQ(position(), eng::Vec3(0.5f, 0, 0));
    EXPECT_EQ(walker->waypointIndex(), 1);
    // Standing on the waypoint it keeps its facing, and turns to the next one a frame later.
    expectNear(customer->forward(), {0, 0, 1});
    frames(1);
    expectNear(customer->forward(), {0, 0, -1});
}

TEST_F(WalkerTest, AfterTheLastWaypointItWalksBackToTheFirst) {
    build({0, 0, 0}, {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 10.0f); // one unit per frame
    // One waypoint is reached in each of the three frames, so the index runs 1, 2 and then wraps
    // to 0.
    frames(3);
    EXPECT_EQ(walker->waypointIndex(), 0);
    EXPECT_TRUE(walker->isMoving);
    frames(1);
    const float half = 1.0f / std::sqrt(2.0f);
    expectNear(position(), {half, 0, 1 - half}); // one unit along the diagonal back to the first
    // The diagonal is about 1.414 long, so some 0.414 remain after the first unit. The step is cut
    // short there and ends on the waypoint.
    frames(1);
    expectNear(position(), {1, 0, 0});
    EXPECT_EQ(walker->waypointIndex(), 1);
}

TEST_F(WalkerTest, AnEmptyListNeverMoves) {
    build({2, 0, 3}, {}, 10.0f);
    frames(10);
    EXPECT_EQ(position(), eng::Vec3(2, 0, 3));
    EXPECT_EQ(walker->waypointIndex(), 0);
}

TEST_F(WalkerTest, ASingleWaypointIsReachedAndKept) {
    build({0, 0, 0}, {{2, 0, 0}}, 10.0f);
    frames(1);
    EXPECT_EQ(position(), eng::Vec3(1, 0, 0));
    // With one waypoint the index wraps from 0 to 0, so the walker keeps aiming at the spot it
    // already stands on and stays put.
    frames(5);
    EXPECT_EQ(position(), eng::Vec3(2, 0, 0));
    EXPECT_EQ(walker->waypointIndex(), 0);
}

TEST_F(WalkerTest, StandsWhileNotMovingOrTimeStands) {
    build({0, 0, 0}, {{5, 0, 0}}, 1.0f);
    walker->isMoving = false;
    frames(5);
    EXPECT_EQ(position(), eng::Vec3(0, 0, 0));
    walker->isMoving = true;
    world.setTimeScale(0.0f);
    frames(5);
    EXPECT_EQ(position(), eng::Vec3(0, 0, 0));
    world.setTimeScale(1.0f);
    // The frames spent standing are not made up for: a single frame moves 0.1 units, as if no time
    // had passed.
    frames(1);
    expectNear(position(), {0.1f, 0, 0});
}

TEST_F(WalkerTest, AHiddenCustomerTakesNoStep) {
    build({0, 0, 0}, {{5, 0, 0}}, 1.0f);
    customer->setActive(false);
    frames(5);
    EXPECT_EQ(position(), eng::Vec3(0, 0, 0));
}

TEST_F(WalkerTest, AMovedCustomerWalksOnToTheSameWaypoint) {
    build({0, 0, 0}, {{1, 0, 0}, {1, 0, 4}}, 10.0f);
    frames(1);
    ASSERT_EQ(walker->waypointIndex(), 1);
    walker->isMoving = false;
    // The path is not searched again after the jump. From (3, 0, 4) one unit towards the second
    // waypoint at (1, 0, 4) gives (2, 0, 4).
    customer->setPosition({3, 0, 4}); // snapped to a stopper
    walker->isMoving = true;
    frames(1);
    expectNear(position(), {2, 0, 4});
    EXPECT_EQ(walker->waypointIndex(), 1);
}

TEST_F(WalkerTest, ResettingStartsThePathAgain) {
    build({0, 0, 0}, {{1, 0, 0}, {1, 0, 4}}, 10.0f);
    // The first frame reaches waypoint 0, the second walks one unit towards waypoint 1. After the
    // reset one frame is enough to get back.
    frames(2);
    ASSERT_EQ(walker->waypointIndex(), 1);
    walker->ResetWaypoints_();
    EXPECT_EQ(walker->waypointIndex(), 0);
    EXPECT_TRUE(walker->isMoving);
    frames(1);
    EXPECT_EQ(walker->waypointIndex(), 1) << "it walks straight back to the first waypoint";

    // The two reset calls differ in one point: both set the index to 0, but the form without the
    // underscore also sets the customer walking again.
    walker->isMoving = false;
    walker->ResetWaypoints_();
    EXPECT_FALSE(walker->isMoving) << "the underscore form leaves the flag";
    walker->ResetWaypoints();
    EXPECT_TRUE(walker->isMoving);
    EXPECT_EQ(walker->waypointIndex(), 0);
}

} // namespace
