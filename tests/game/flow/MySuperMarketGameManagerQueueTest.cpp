/*
 * Customers pass between two lists here: ProcessNextCustomer takes the front of the manager's
 * waiting list to the counter handler's list, and RemoveAndAddToSuperMarket puts them back behind
 * those still waiting. ActivateNextCustomer works on the same waiting list but changes only a
 * customer's walking flag and animation, not the order. The tests compare order as strings of
 * object names, in which a null or destroyed entry reads as "-". The manager reaches the handler
 * through its myCounterCustomerHandler field, so that link must be set before customers can move.
 */
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/ObjectNames.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::names;

// A manager with a counter handler and customers A, B, C, D in its waiting list, all standing.
class CustomerQueueTest : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world.build([&] {
            manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager->Coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
            handler = &world.createObject("Counter").addComponent<MyCounterCustomerHandler>();
            manager->myCounterCustomerHandler = handler;
            for (const char* name : {"A", "B", "C", "D"}) {
                eng::SceneObject& customer = world.createObject(name);
                // Both the flag and the animation are set to standing, so a later "walk" can only
                // come from the call under test.
                customer.addComponent<MyCustomersWaypoints>().isMoving = false;
                customer.addComponent<anim::Animator>().play("idle");
                manager->Customers.push_back(customer);
            }
        });
    }
    eng::SceneObject& customer(const char* name) const { return *world.find(name); }
    // The name must belong to a living object, because the result of the lookup is dereferenced
    // directly.
    bool walking(const char* name) const {
        return customer(name).getComponent<MyCustomersWaypoints>()->isMoving;
    }
    std::string state(const char* name) const {
        return customer(name).getComponent<anim::Animator>()->currentState();
    }

    eng::World world;
    MySuperMarketGameManager* manager = nullptr;
    MyCounterCustomerHandler* handler = nullptr;
};

TEST_F(CustomerQueueTest, AddAppendsEvenADuplicateAndReplacesTheList) {
    const std::vector<eng::ObjectRef> before = manager->Customers;
    // The address is only compared and not read through, since the call may free the buffer it
    // points to.
    const eng::ObjectRef* oldStorage = manager->Customers.data();
    manager->AddCustomerToArray(customer("B"));
    EXPECT_EQ(names(manager->Customers), "ABCDB");
    EXPECT_NE(manager->Customers.data(), oldStorage);
    EXPECT_EQ(names(before), "ABCD");
}

TEST_F(CustomerQueueTest, ProcessNextMovesTheFrontWhoeverArrived) {
    // No arriving customer is named in the calls below, so the choice rests on list position
    // alone: ABCD becomes BCD with A at the counter, then CD with AB.
    const std::vector<eng::ObjectRef> snapshot = manager->Customers;
    manager->ProcessNextCustomer();
    EXPECT_EQ(names(manager->Customers), "BCD");
    EXPECT_EQ(names(handler->Counter_customers), "A");
    manager->ProcessNextCustomer();
    EXPECT_EQ(names(manager->Customers), "CD");
    EXPECT_EQ(names(handler->Counter_customers), "AB");
    EXPECT_EQ(names(snapshot), "ABCD") << "a list taken before stays as it was";
}

// Two cases leave nothing to do. Without a handler the front customer must stay in the waiting
// list instead of being lost, and with an empty list no null entry may reach the counter.
TEST_F(CustomerQueueTest, ProcessNextWithNothingToMoveChangesNothing) {
    manager->myCounterCustomerHandler = nullptr;
    manager->ProcessNextCustomer();
    EXPECT_EQ(names(manager->Customers), "ABCD");

    manager->myCounterCustomerHandler = handler;
    manager->Customers.clear();
    manager->ProcessNextCustomer();
    EXPECT_TRUE(handler->Counter_customers.empty());
}

TEST_F(CustomerQueueTest, ActivateNextStartsTheFirstStandingCustomer) {
    // A gets the moving flag but keeps its idle animation. If the call wrongly picked A, its state
    // would turn to "walk" and give that away.
    customer("A").getComponent<MyCustomersWaypoints>()->isMoving = true;
    manager->ActivateNextCustomer();
    EXPECT_TRUE(walking("B"));
    EXPECT_EQ(state("B"), "walk");
    EXPECT_FALSE(walking("C"));
    EXPECT_EQ(state("C"), "idle");
    EXPECT_EQ(state("A"), "idle") << "a walking customer is passed over untouched";

    // B walks by now, so these two calls start C and then D, one customer per call.
    manager->ActivateNextCustomer();
    manager->ActivateNextCustomer();
    EXPECT_TRUE(walking("D"));
    EXPECT_EQ(state("D"), "walk");
    manager->ActivateNextCustomer(); // everyone walks: nothing happens
    EXPECT_EQ(names(manager->Customers), "ABCD");
}

TEST_F(CustomerQueueTest, ActivateNextSkipsADestroyedEntry) {
    world.destroy(&customer("A"));
    // After this step the dead reference still keeps its slot, so the list has four entries and
    // the search must step over the first to reach B.
    world.step(testsupport::kFrame);
    EXPECT_EQ(names(manager->Customers), "-BCD");
    manager->ActivateNextCustomer();
    EXPECT_TRUE(walking("B"));
}

// --- counter list -----------------------------------------------------------------------------

TEST_F(CustomerQueueTest, TheCounterListHandsItsCustomersBackInOrder) {
    manager->ProcessNextCustomer(); // A
    manager->ProcessNextCustomer(); // B
    handler->AddCustomer(customer("A"));
    // The counter list takes a duplicate and a null as they come. Handing back is where the null
    // is dropped: CD plus ABA- gives CDABA.
    handler->AddCustomer(nullptr);
    EXPECT_EQ(names(handler->Counter_customers), "ABA-");
    // This copy shows that emptying the counter list leaves lists taken earlier with all their
    // entries.
    const std::vector<eng::ObjectRef> snapshot = handler->Counter_customers;

    handler->RemoveAndAddToSuperMarket();
    EXPECT_EQ(names(manager->Customers), "CDABA") << "behind those waiting, twice for a duplicate";
    EXPECT_TRUE(handler->Counter_customers.empty());
    EXPECT_EQ(names(snapshot), "ABA-");
}

TEST_F(CustomerQueueTest, ADestroyedCustomerIsNotHandedBack) {
    manager->ProcessNextCustomer(); // A
    manager->ProcessNextCustomer(); // B
    // A dies while it is at the counter, so of the entries A and B only B can rejoin, behind C and
    // D.
    world.destroy(&customer("A"));
    world.step(testsupport::kFrame);
    handler->RemoveAndAddToSuperMarket();
    EXPECT_EQ(names(manager->Customers), "CDB");
}

TEST_F(CustomerQueueTest, HandingBackAnEmptyCounterChangesNothing) {
    handler->RemoveAndAddToSuperMarket();
    EXPECT_EQ(names(manager->Customers), "ABCD");
    EXPECT_TRUE(handler->Counter_customers.empty());
    // The static instance still points to the fixture's handler after the call.
    EXPECT_EQ(MyCounterCustomerHandler::ins, handler);
}

} // namespace
