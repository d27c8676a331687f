// The shop scene as the game builds it, with stocked shelves: the first customer let in walks
// its whole loop, takes at every shelf, pays at the counter and walks out again.
#include "ShopSceneFixture.h"

#include "game/customers/CustomerParts.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/RackHolders.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/ShopSceneLayout.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the spacing used in stock(), six items stand at local z 0.0 to 0.5.
constexpr int kItemsPerShelf = 6;

using Customer = testsupport::CustomerParts;

// Dereferences the reference unchecked, so it must point to a live object. The parts come back by
// value and keep naming the same customer even when the manager's list is reordered.
Customer customerOf(const eng::ObjectRef& ref) {
    return testsupport::customerPartsOf(*ref);
}

class ShopCustomersTest : public scenestest::ShopSceneFixture {
protected:
    // Items standing on a shelf, as the player's stocking would leave them.
    template <class Holder> std::vector<eng::SceneObject*> stock(Holder& holder) {
        // Each item is made as a child of the holder's own object, so its position is relative to
        // the shelf, and is then handed to the holder through AddIcecream.
        std::vector<eng::SceneObject*> items;
        for (int i = 0; i < kItemsPerShelf; ++i) {
            eng::SceneObject& item = world.createObject("ShelfItem", &holder.object());
            item.setLocalPosition({0.0f, 1.0f, 0.1f * static_cast<float>(i)});
            holder.AddIcecream(item);
            items.push_back(&item);
        }
        return items;
    }

    // What the counter checkpoint does: show the customers and let the first one walk.
    void letCustomersIn() {
        // All customers become visible, but only the front one gets its moving flag and walk
        // animation. Any later walking by the second must therefore come from the game, which the
        // main test relies on. The list must not be empty.
        for (const eng::ObjectRef& customer : manager->Customers)
            customer->setActive(true);
        const Customer first = customerOf(manager->Customers.front());
        first.walker->isMoving = true;
        first.animator->play("walk");
    }

    // Steps until `done` holds, noting every place where the customer started to pick.
    template <class Done>
    ::testing::AssertionResult runUntil(const Customer& watched, Done done,
                                        std::vector<eng::Vec3>* picks = nullptr) {
        // Seeded with the state at the time of the call, so a pick already under way is not
        // counted as a new one.
        std::string state = watched.animator->currentState();
        const auto noteThenAsk = [&] {
            const std::string& now = watched.animator->currentState();
            // Only the change into "pickitem" counts: walk, pickitem, pickitem, walk gives one
            // position, not two. Two picks with no other state between them would also count as
            // one.
            if (now != state && now == "pickitem" && picks != nullptr)
                picks->push_back(watched.object->position());
            // Kept as a copy, because `now` refers to the animator's own string. It is updated
            // before done() is asked, so a pick seen on the last check is still noted.
            state = now;
            return done();
        };
        // The wait is bounded by kCustomerLimit. The watched customer only supplies the picks and
        // the name in the message; `done` may ask about anything in the scene.
        return testsupport::stepUntil(world, noteThenAsk, kCustomerLimit,
                                      watched.object->name() + "'s next step");
    }
};

// The tolerance applies to each axis separately, and a miss does not end the test, so all three
// axes are reported.
void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(ShopCustomersTest, CustomersWaitHiddenUntilLetIn) {
    ASSERT_EQ(manager->Customers.size(), 4u);
    for (const eng::ObjectRef& ref : manager->Customers) {
        const Customer c = customerOf(ref);
        EXPECT_FALSE(c.object->activeSelf());
        EXPECT_FALSE(c.walker->isMoving);
        // Fatal, because the lines below dereference the controller.
        ASSERT_NE(c.controller, nullptr);
        EXPECT_TRUE(c.controller->Shopping_bag);
        EXPECT_TRUE(c.controller->Cash);
    }
    for (const auto& [tag, templ] :
         {std::pair{"Can", manager->sodacanTemplate}, std::pair{"Milk", manager->milkTemplate},
          std::pair{"Crackerz", manager->crackerzTemplate}}) {
        ASSERT_TRUE(templ) << tag;
        EXPECT_TRUE(templ->compareTag(tag));
        EXPECT_NE(templ->getComponent<physics::BoxCollider>(), nullptr);
        EXPECT_NE(templ->getComponent<outline::Outline>(), nullptr);
        EXPECT_NE(templ->getComponent<anim::Animator>(), nullptr);
        // Hidden in the hierarchy, either by its own flag or by a parent's; the copies handed out
        // at the counter must be active there.
        EXPECT_FALSE(templ->activeInHierarchy());
    }
    EXPECT_TRUE(manager->Customer_counter_stopper->compareTag("Counterstopper"));
    EXPECT_TRUE(manager->Customer_wait_stopper->compareTag("waitstopper"));
    EXPECT_TRUE(manager->Customer_wait_stopper2->compareTag("waitstopper2"));
}

TEST_F(ShopCustomersTest, TheFirstCustomerWalksItsLoopTakesAtEveryShelfAndPays) {
    auto cans = stock(*manager->mySodaCanRackHolder);
    auto milks = stock(*manager->milkRackHolder);
    auto crackerz = stock(*manager->myCrackerzRackHolder);
    // Both are taken before payment, which moves the first customer to the back of the list;
    // indexing the list afterwards would name someone else.
    const Customer first = customerOf(manager->Customers[0]);
    const Customer second = customerOf(manager->Customers[1]);
    MyCounterCustomerHandler& counter = *manager->myCounterCustomerHandler;
    letCustomersIn();

    // --- to the counter: a pick at each shelf ---------------------------------------------------
    std::vector<eng::Vec3> picks;
    ASSERT_TRUE(runUntil(
        first, [&] { return !counter.Counter_customers.empty(); }, &picks));
    // Fatal, because the three entries are indexed next.
    ASSERT_EQ(picks.size(), 3u);
    expectNear(picks[0], scenes::layout::kCanStopper);
    expectNear(picks[1], scenes::layout::kMilkStopper);
    expectNear(picks[2], scenes::layout::kCrackerzStopper);
    // Only a lower bound is set on how many items are taken; the exact number is read from the
    // holder and compared with the copies below.
    EXPECT_GE(manager->mySodaCanRackHolder->currentSodacanIndex, 2);
    EXPECT_GE(manager->milkRackHolder->currentMilkIndex, 2);
    EXPECT_GE(manager->myCrackerzRackHolder->currentSodacanIndex, 2);

    // --- at the counter -----------------------------------------------------------------------
    EXPECT_EQ(counter.Counter_customers.front().get(), first.object);
    EXPECT_FALSE(first.walker->isMoving);
    EXPECT_EQ(first.animator->currentState(), "idle");
    expectNear(first.object->position(), scenes::layout::kStandingPlace);
    EXPECT_FALSE(first.controller->Shopping_bag->activeSelf());
    EXPECT_TRUE(manager->Counter_bag->activeSelf());
    EXPECT_FALSE(manager->Customer_counter_stopper->activeSelf());
    EXPECT_TRUE(second.walker->isMoving) << "the next customer starts walking";

    struct Row {
        const std::vector<eng::ObjectRef>* copies;
        int taken;
    };
    for (const Row& row :
         {Row{&first.controller->instantiatedCans, manager->mySodaCanRackHolder->currentSodacanIndex},
          Row{&first.controller->instantiatedMilks, manager->milkRackHolder->currentMilkIndex},
          Row{&first.controller->instantiatedCrackerz, manager->myCrackerzRackHolder->currentSodacanIndex}}) {
        // The holder's index serves as the count of items taken: an index of 2 demands exactly two
        // copies.
        ASSERT_EQ(static_cast<int>(row.copies->size()), row.taken);
        for (const eng::ObjectRef& copy : *row.copies) {
            EXPECT_TRUE(copy->activeInHierarchy());
            EXPECT_TRUE(copy->getComponent<physics::BoxCollider>()->enabled());
            EXPECT_TRUE(copy->getComponent<outline::Outline>()->enabled());
            // Tappable: a ray from above comes down on the copy itself.
            const eng::Vec3 top = copy->position() + eng::Vec3(0.0f, 1.0f, 0.0f);
            // The ray starts 1 above the copy and runs 2 down, so for a copy at height 1.0 it
            // covers 2.0 to 0.0. A neighbour or cover in the way would be hit instead and fail the
            // comparison.
            const auto hit = physics.raycast(eng::Ray{top, {0.0f, -1.0f, 0.0f}}, 2.0f);
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->object, copy.get());
        }
    }

    // --- the next customer takes too and waits in line -----------------------------------------------
    std::vector<eng::Vec3> secondPicks;
    // Standing still is not enough, since a customer halted for a pick would be in "pickitem";
    // idle as well means it has come to rest.
    ASSERT_TRUE(runUntil(
        second, [&] { return !second.walker->isMoving && second.animator->currentState() == "idle"; },
        &secondPicks));
    EXPECT_EQ(secondPicks.size(), 3u);
    expectNear(second.object->position(), scenes::layout::kWaitStopper);
    EXPECT_FALSE(manager->Customer_wait_stopper->activeSelf());
    EXPECT_TRUE(manager->Customer_wait_stopper2->activeSelf());

    // --- paid: out of the shop and round again, and the next one comes to the counter ---------------
    manager->Bill_ok();
    // Leaving may take some frames after the bill is accepted, so the walk is waited for.
    ASSERT_TRUE(runUntil(first, [&] { return first.walker->isMoving; }));
    EXPECT_TRUE(first.controller->Shopping_bag->activeSelf());
    EXPECT_EQ(manager->Customers.back().get(), first.object);
    ASSERT_TRUE(runUntil(first, [&] { return manager->Customer_counter_stopper->activeSelf(); }));
    // Index 0 means the walker has come round to the start of its waypoints.
    ASSERT_TRUE(runUntil(first, [&] { return first.walker->waypointIndex() == 0; }));
    EXPECT_LT(first.object->position().z, 0.0f) << "out in the street";
    // The first customer must have left this list by now, or the wait would end at once and the
    // next check would find the wrong customer in front.
    ASSERT_TRUE(runUntil(second, [&] { return !counter.Counter_customers.empty(); }));
    EXPECT_EQ(counter.Counter_customers.front().get(), second.object);
    expectNear(second.object->position(), scenes::layout::kStandingPlace);
    EXPECT_FALSE(second.controller->instantiatedCans.empty());
}

} // namespace
