// Every copy a customer lays on the counter can be aimed at and tapped by the cashier from
// wherever the cashier stands behind the counter, for the layouts the seeded takes produce: the
// ray through the screen centre, aimed anywhere on what the copy shows, meets the copy before
// the counter or another copy.
#include "ShopSceneFixture.h"

#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using testsupport::kFrame;
constexpr float kCounterTop = 1.0f;

// Where a cashier stands to serve: between the back of the counter (x = 1.8, less the body's
// radius) and a step back from it, in front of the copies.
constexpr std::array<float, 3> kStandX{0.9f, 1.2f, 1.45f};
constexpr std::array<float, 4> kStandZ{1.0f, 1.4f, 1.8f, 2.2f};

struct Bounds {
    eng::Vec3 min{1e9f};
    eng::Vec3 max{-1e9f};
};

// The world-space box round a collider's turned box.
Bounds boundsOf(const eng::SceneObject& object, const physics::BoxCollider& collider) {
    Bounds bounds;
    for (int corner = 0; corner < 8; ++corner) {
        const eng::Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const eng::Vec3 point =
            object.position() + object.rotation() * (collider.center + sign * collider.size * 0.5f);
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    return bounds;
}

class CounterReachTest : public scenestest::ShopSceneFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        StoreFixture::SetUp(); // NOLINT(bugprone-parent-virtual-call): the seed goes in first
        world.random().seed(GetParam());
        openShop();
    }

    template <class Holder> void stock(Holder& holder, int count) {
        for (int i = 0; i < count; ++i) {
            eng::SceneObject& item = world.createObject("ShelfItem", &holder.object());
            item.setLocalPosition({0.0f, 1.0f, 0.1f * static_cast<float>(i)});
            holder.AddIcecream(item);
        }
    }

    // The copies of the first customer once it stands at the counter.
    std::vector<eng::SceneObject*> copiesAtTheCounter() {
        for (const eng::ObjectRef& customer : manager->Customers)
            customer->setActive(true);
        eng::SceneObject& first = *manager->Customers.front();
        first.getComponent<MyCustomersWaypoints>()->isMoving = true;
        MyCounterCustomerHandler& counter = *manager->myCounterCustomerHandler;
        EXPECT_TRUE(testsupport::stepUntil(
            world, [&] { return !counter.Counter_customers.empty(); }, kCustomerLimit,
            "a customer at the counter"));
        world.step(kFrame);
        std::vector<eng::SceneObject*> copies;
        auto* controller = first.getComponent<MyCustomersController>();
        for (const auto* list : {&controller->instantiatedCans, &controller->instantiatedMilks,
                                 &controller->instantiatedCrackerz})
            for (const eng::ObjectRef& copy : *list)
                copies.push_back(copy.get());
        return copies;
    }

    // What the centre of the view meets when the cashier at `feet` looks at `point`.
    eng::SceneObject* seenFrom(eng::Vec3 feet, eng::Vec3 point) {
        eng::SceneObject& player = *world.findWithTag("Player");
        eng::SceneObject& camera = *world.findWithTag("MainCamera");
        fpkit::placePlayer(player, feet, 90.0f);
        fpkit::lookAt(player, camera, point);
        physics.syncTransforms();
        const auto hit = physics.raycast(eng::Ray{camera.position(), camera.forward()}, 10.0f,
                                         physics::kDefaultRaycastLayers);
        return hit ? hit->object : nullptr;
    }
};

TEST_P(CounterReachTest, EveryCopyIsReachableFromBehindTheCounter) {
    // Fewer items on a shelf than a take asks for leave a shorter row.
    const int seed = static_cast<int>(GetParam());
    stock(*manager->mySodaCanRackHolder, 2 + seed % 3);
    stock(*manager->milkRackHolder, 2 + (seed / 2) % 3);
    stock(*manager->myCrackerzRackHolder, 2 + (seed / 3) % 3);
    const std::vector<eng::SceneObject*> copies = copiesAtTheCounter();
    ASSERT_FALSE(copies.empty());
    for (eng::SceneObject* copy : copies) {
        SCOPED_TRACE(copy->name() + " at x " + std::to_string(copy->position().x) + " z " +
                     std::to_string(copy->position().z));
        const auto* collider = copy->getComponent<physics::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        ASSERT_TRUE(collider->enabled());
        const Bounds bounds = boundsOf(*copy, *collider);
        // It lies on the counter, not in it and not over the edge.
        EXPECT_NEAR(bounds.min.y, kCounterTop, 0.02f);
        EXPECT_GT(bounds.min.x, 1.8f);
        EXPECT_LT(bounds.max.x, 2.8f);
        // Its centre and the middle of its top, as the cashier sees them.
        const eng::Vec3 centre = (bounds.min + bounds.max) * 0.5f;
        const eng::Vec3 top{centre.x, bounds.max.y - 0.01f, centre.z};
        for (float x : kStandX) {
            for (float z : kStandZ) {
                const eng::Vec3 feet{x, 0.0f, z};
                const bool reached = seenFrom(feet, top) == copy || seenFrom(feet, centre) == copy;
                EXPECT_TRUE(reached) << "from x " << x << " z " << z;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CounterReachTest, ::testing::Range(1u, 13u));

} // namespace
