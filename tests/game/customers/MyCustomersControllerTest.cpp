/*
 * Sends customers into the stoppers of a small shop and checks what each arrival does to the
 * customer, the shelves, the queue and the counter. A shelf stopper starts a timed pick that hides
 * items and records their indexes in the taken list; the counter stopper turns that list into
 * copies laid on the counter and moves the customer from the manager's queue to the counter
 * handler. The taken list belongs to the shelf and is shared by those who pick there, so one
 * customer's pick or placement changes what another holds. Tests therefore stock the shelves
 * first, then pick, then touch the counter.
 */
#include "game/customers/CustomerFixture.h"
#include "support/ObjectNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using customertest::CustomerFixture;
using testsupport::names;

// A quaternion and its negation describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.9999 lets through
// about 1.6 degrees.
bool sameRotation(eng::Quat a, eng::Quat b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// Compares with a tolerance because positions built from steps such as 0.2f times an index are not
// exact in floating point.
void expectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CustomerControllerTest : public CustomerFixture {};

// --- dispatch and shelves -----------------------------------------------------------------------

TEST_F(CustomerControllerTest, EachStopperTagHasItsReaction) {
    // All three shelves need visible stock, since a customer walks past a shelf that shows
    // nothing.
    stock(*soda, 6);
    stock(*milk, 6);
    stock(*crackerz, 6);
    struct Case {
        const char* tag;
        bool stops;
        const char* animation;
    };
    for (const Case& c : {Case{"Canstopper", true, "pickitem"}, Case{"Milkstopper", true, "pickitem"},
                          Case{"Crackerzstopper", true, "pickitem"}, Case{"waitstopper", true, "idle"},
                          Case{"waitstopper2", true, "idle"}, Case{"Checkoutcounter", false, ""},
                          Case{"Untagged", false, ""}}) {
        SCOPED_TRACE(c.tag);
        // Each row gets its own customer and stopper, so no pick or pose carries over from the row
        // before.
        const Customer customer = addCustomer(std::string("Customer") + c.tag);
        // Placed away from the origin, where customers start, and turned by 45 degrees, so that
        // taking over the stopper's pose can be told from staying put.
        eng::SceneObject& place = stopper(std::string("Stopper") + c.tag, c.tag, {7, 0, 2});
        place.setEulerAngles({0, 45, 0});
        touch(customer, place);
        EXPECT_EQ(customer.walker->isMoving, !c.stops);
        EXPECT_EQ(customer.animator->currentState(), c.animation);
        if (c.stops) {
            EXPECT_EQ(customer.object->position(), place.position());
            EXPECT_TRUE(sameRotation(customer.object->rotation(), place.rotation()));
        }
    }
}

TEST_F(CustomerControllerTest, AShelfThatShowsNothingIsPassed) {
    // Hidden items must count the same as no items: the soda shelf is filled but invisible, the
    // other two were never stocked.
    auto cans = stock(*soda, 2);
    for (eng::SceneObject* can : cans)
        can->setActive(false);
    const Customer customer = addCustomer("A");
    struct Case {
        eng::SceneObject* stopperObject;
    };
    // Soda: every item hidden. Milk and crackers: nothing placed at all.
    for (const Case& c : {Case{canStopper}, Case{milkStopper}, Case{crackerzStopper}}) {
        SCOPED_TRACE(c.stopperObject->tag());
        touch(customer, *c.stopperObject);
        EXPECT_TRUE(customer.walker->isMoving);
        EXPECT_EQ(customer.animator->currentState(), "");
        // Still at the origin: a shelf that is passed must not pull the customer to its stopper.
        EXPECT_EQ(customer.object->position(), eng::Vec3(0.0f));
    }
}

TEST_F(CustomerControllerTest, APickTakesAfterOneSecondAndWalksOnThreeSecondsLater) {
    auto cans = stock(*soda, 5);
    // With a draw of three the pick takes indexes 0, 1 and 2, so can 2 is the last one hidden and
    // can 3 the first one left.
    nextTakeDraws(3);
    const Customer customer = addCustomer("A");
    touch(customer, *canStopper);
    // The checks fall just before and just after each event: 0.95 and 1.05 seconds around the take
    // at one second, then 3.95 and 4.05 around the walk at four.
    runSeconds(0.95);
    EXPECT_TRUE(cans[0]->activeSelf());
    EXPECT_TRUE(customer.controller->takenCans()->empty());
    runSeconds(0.1);
    EXPECT_FALSE(cans[2]->activeSelf());
    EXPECT_TRUE(cans[3]->activeSelf());
    EXPECT_EQ(*customer.controller->takenCans(), (IndexList{0, 1, 2}));
    // The pointers are equal, not just the contents: the controller holds the shelf's own list.
    // The tests with two customers at one shelf depend on this.
    EXPECT_EQ(customer.controller->takenCans().get(), soda->deactivatedIndexes.get());
    runSeconds(2.9);
    EXPECT_FALSE(customer.walker->isMoving);
    EXPECT_EQ(customer.animator->currentState(), "pickitem");
    runSeconds(0.1);
    EXPECT_TRUE(customer.walker->isMoving);
    EXPECT_EQ(customer.animator->currentState(), "walk");
}

TEST_F(CustomerControllerTest, AHolderGoneDuringTheReachLeavesTheCustomerStanding) {
    stock(*milk, 4);
    const Customer customer = addCustomer("A");
    touch(customer, *milkStopper);
    // The holder is removed after the customer has stopped but before the take is due, so the pick
    // has to cope with a missing holder halfway through. It ends there, and six seconds is long
    // enough to show that the walk never resumes.
    manager->milkRackHolder = nullptr;
    runSeconds(6);
    EXPECT_FALSE(customer.walker->isMoving);
    EXPECT_EQ(customer.animator->currentState(), "pickitem");
}

TEST_F(CustomerControllerTest, HidingTheCustomerEndsItsPick) {
    auto cans = stock(*soda, 4);
    const Customer customer = addCustomer("A");
    touch(customer, *canStopper);
    // Five seconds hidden outlast the whole four-second pick, so a pick that kept running would
    // have hidden a can and set the customer walking. Showing the customer again does not restart
    // it.
    customer.object->setActive(false);
    runSeconds(5);
    customer.object->setActive(true);
    EXPECT_TRUE(cans[0]->activeSelf());
    EXPECT_FALSE(customer.walker->isMoving);
}

TEST_F(CustomerControllerTest, ASecondTakeOfTheSameKindReplacesTheFirst) {
    auto cans = stock(*soda, 10);
    const Customer customer = addCustomer("A");
    nextTakeDraws(2);
    pickAt(customer, *canStopper);
    nextTakeDraws(3);
    pickAt(customer, *canStopper);
    // The first take held 0 and 1; the second goes on from there with 2, 3 and 4 and replaces the
    // list instead of adding to it. All five cans are hidden, but only the last three are still
    // recorded.
    EXPECT_EQ(*customer.controller->takenCans(), (IndexList{2, 3, 4}));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(cans[static_cast<size_t>(i)]->activeSelf());

    touch(customer, *counterStopper);
    EXPECT_EQ(customer.controller->instantiatedCans.size(), 3u)
        << "the first two are hidden but never laid down";
}

TEST_F(CustomerControllerTest, EachShelfsPickFillsOnlyItsOwnKindsTakenList) {
    stock(*soda, 6);
    stock(*milk, 6);
    stock(*crackerz, 6);
    struct Case {
        eng::SceneObject* stopperObject;
        // A pointer to the getter, so that each row can name the one taken list its shelf should
        // fill.
        const SharedIndexList& (MyCustomersController::*taken)() const;
        // Read before any pick, so the test also requires the shelf to keep the same list object
        // while it is filled.
        const IndexList* holdersTake;
    };
    for (const Case& c :
         {Case{canStopper, &MyCustomersController::takenCans, soda->deactivatedIndexes.get()},
          Case{milkStopper, &MyCustomersController::takenMilks, milk->deactivatedIndexes.get()},
          Case{crackerzStopper, &MyCustomersController::takenCrackerz, crackerz->deactivatedIndexes.get()}}) {
        SCOPED_TRACE(c.stopperObject->tag());
        const Customer customer = addCustomer(std::string("Customer") + c.stopperObject->tag());
        pickAt(customer, *c.stopperObject);
        for (auto taken : {&MyCustomersController::takenCans, &MyCustomersController::takenMilks,
                           &MyCustomersController::takenCrackerz}) {
            const IndexList* list = (customer.controller->*taken)().get();
            // Both checks are equivalences: the list is the shelf's own, and has entries, for the
            // matching kind only. A pick that filled the wrong list, or more than one, would fail.
            EXPECT_EQ(list == c.holdersTake, taken == c.taken);
            EXPECT_EQ(list->empty(), taken != c.taken);
        }
        EXPECT_TRUE(customer.walker->isMoving);
    }
}

// --- counter ----------------------------------------------------------------------------------

TEST_F(CustomerControllerTest, TheCounterArrivalStandsTheCustomerAndLaysOutItsCopies) {
    // Five cans leave room for the draw of three, while the two milks and two crackers are both
    // taken, which gives the counts 3, 2 and 2 in the rows below.
    stock(*soda, 5);
    stock(*milk, 2);
    stock(*crackerz, 2);
    const Customer a = addCustomer("A");
    // B is added standing still, so that its walking afterwards can only come from A's arrival.
    const Customer b = addCustomer("B", false);
    nextTakeDraws(3);
    pickAt(a, *canStopper);
    pickAt(a, *milkStopper);
    pickAt(a, *crackerzStopper);

    touch(a, *counterStopper);

    EXPECT_TRUE(manager->Counter_bag->activeSelf());
    EXPECT_TRUE(manager->Customer_wait_stopper->activeSelf());
    EXPECT_FALSE(manager->Customer_wait_stopper2->activeSelf());
    EXPECT_FALSE(a.walker->isMoving);
    EXPECT_EQ(a.animator->currentState(), "idle");
    expectNear(a.object->position(), standingPlace->position());
    EXPECT_TRUE(sameRotation(a.object->rotation(), standingPlace->rotation()));
    EXPECT_FALSE(a.controller->Shopping_bag->activeSelf());
    // The arrival moves A out of the queue and into the handler's list; B is then at the head of
    // the queue and is sent off.
    EXPECT_EQ(names(handler->Counter_customers), "A");
    EXPECT_EQ(names(manager->Customers), "B");
    EXPECT_TRUE(b.walker->isMoving) << "the next customer starts walking";
    EXPECT_EQ(b.animator->currentState(), "walk");
    // A hidden counter stopper means the counter is taken. Arrivals that are turned away leave it
    // showing.
    EXPECT_FALSE(counterStopper->activeSelf());

    // Copy i lies at base plus i times offset. The third can is at 1 + 2 * 0.2 = 1.4 along x, and
    // the second cracker box is at 0.3 along z.
    struct Row {
        const std::vector<eng::ObjectRef>* copies;
        size_t count;
        eng::Vec3 base;
        eng::Vec3 offset;
        eng::Vec3 euler;
        const char* tag;
    };
    const MyCustomersController& placed = *a.controller;
    for (const Row& row :
         {Row{&placed.instantiatedCans, 3, {1, 1, 0}, {0.2f, 0, 0}, {-90, 90, 90}, "Can"},
          Row{&placed.instantiatedMilks, 2, {2, 1, 0}, {0.2f, 0, 0}, {0, 90, 0}, "Milk"},
          Row{&placed.instantiatedCrackerz, 2, {3, 1, 0}, {0, 0, 0.3f}, {-90, 0, -30}, "Crackerz"}}) {
        SCOPED_TRACE(row.tag);
        ASSERT_EQ(row.copies->size(), row.count);
        for (size_t i = 0; i < row.count; ++i) {
            const eng::SceneObject& copy = *(*row.copies)[i];
            expectNear(copy.position(), row.base + row.offset * static_cast<float>(i));
            EXPECT_TRUE(sameRotation(copy.rotation(), eng::quatFromEuler(row.euler)));
            // Without a parent the copies stay on the counter and do not follow the customer when
            // it moves.
            EXPECT_EQ(copy.parent(), nullptr);
            EXPECT_TRUE(copy.compareTag(row.tag));
            EXPECT_TRUE(copy.activeInHierarchy());
            EXPECT_TRUE(copy.getComponent<physics::BoxCollider>()->enabled()) << "tappable";
            EXPECT_TRUE(copy.getComponent<outline::Outline>()->enabled());
        }
    }
    // Laying the copies down uses up the taken lists. As these are the shelves' own lists, they
    // become empty for every other customer who holds them.
    EXPECT_TRUE(placed.takenCans()->empty());
    EXPECT_TRUE(placed.takenMilks()->empty());
    EXPECT_TRUE(placed.takenCrackerz()->empty());
}

TEST_F(CustomerControllerTest, WithNoShelfShowingStockACustomerWithNothingPassesTheCounter) {
    const Customer a = addCustomer("A");
    const Customer b = addCustomer("B", false);

    // Nothing taken and nothing on show: the arrival changes nothing at all. When a shelf does
    // show stock, a customer with empty hands is moved to the back of the queue instead, as a
    // later test checks.
    touch(a, *counterStopper);

    EXPECT_TRUE(a.walker->isMoving);
    EXPECT_TRUE(counterStopper->activeSelf());
    EXPECT_FALSE(manager->Counter_bag->activeSelf());
    EXPECT_EQ(names(manager->Customers), "AB") << "the queue is not touched";
    EXPECT_TRUE(handler->Counter_customers.empty());
    EXPECT_FALSE(b.walker->isMoving);
}

// The shelves show nothing once the customer has taken their last items; it pays for them
// all the same, or it would walk round the empty shop with them for good.
TEST_F(CustomerControllerTest, ACustomerWhoTookTheLastItemsStopsAtTheCounter) {
    auto cans = stock(*soda, 2);
    const Customer a = addCustomer("A");
    const Customer b = addCustomer("B", false);
    pickAt(a, *canStopper); // takes both: the shelf shows nothing now
    // Makes sure the take emptied the shelf; with a can left showing, the test would not reach the
    // case it is about.
    ASSERT_EQ(a.controller->takenCans()->size(), 2u);

    // The shelves look just as they do in the test before, so only the taken list tells this
    // customer from one with nothing. Deciding by visible stock alone would let it walk past.
    touch(a, *counterStopper);

    EXPECT_FALSE(a.walker->isMoving);
    EXPECT_FALSE(counterStopper->activeSelf());
    EXPECT_TRUE(manager->Counter_bag->activeSelf());
    EXPECT_EQ(a.controller->instantiatedCans.size(), 2u);
    EXPECT_EQ(names(handler->Counter_customers), "A");
    EXPECT_EQ(names(manager->Customers), "B");
    EXPECT_TRUE(b.walker->isMoving) << "the next customer starts walking";
}

TEST_F(CustomerControllerTest, ACustomerWhosePlacementWasTakenWalksOnAndTheCounterStaysOpen) {
    // Ten cans cover A's two and B's three and leave five for C at the end.
    stock(*soda, 10);
    const Customer a = addCustomer("A");
    const Customer b = addCustomer("B");
    const Customer c = addCustomer("C", false);
    nextTakeDraws(2);
    pickAt(a, *canStopper);
    nextTakeDraws(3);
    pickAt(b, *canStopper);
    // Both hold the shelf's one taken list, which shows B's take.
    ASSERT_EQ(a.controller->takenCans().get(), b.controller->takenCans().get());
    // A took 0 and 1, but B's later take replaced the shared list, so A now reads B's indexes.
    EXPECT_EQ(*a.controller->takenCans(), (IndexList{2, 3, 4}));

    touch(a, *counterStopper);
    // A drew two cans but lays down three, because placement goes by what the shared list holds at
    // that moment.
    EXPECT_EQ(a.controller->instantiatedCans.size(), 3u);
    EXPECT_TRUE(b.controller->takenCans()->empty()) << "A's placement emptied B's list";
    EXPECT_EQ(names(handler->Counter_customers), "A");

    // The sale is over: the counter opens again and B arrives with nothing to lay down.
    handler->RemoveAndAddToSuperMarket();
    // The test reopens the counter itself, as A's arrival had hidden the stopper and B could not
    // be served without it.
    counterStopper->setActive(true);
    // A left the queue on arrival, leaving B and C, and joins again at the end once the sale is
    // over.
    ASSERT_EQ(names(manager->Customers), "BCA");
    touch(b, *counterStopper);

    EXPECT_TRUE(b.walker->isMoving);
    EXPECT_EQ(b.animator->currentState(), "walk");
    // The bag is put away only when a customer is served, so it still shows on B.
    EXPECT_TRUE(b.controller->Shopping_bag->activeSelf());
    EXPECT_TRUE(b.controller->instantiatedCans.empty());
    EXPECT_TRUE(counterStopper->activeSelf()) << "the counter stays open";
    EXPECT_TRUE(handler->Counter_customers.empty());
    // B moves from the front of B, C, A to the back, so a customer with nothing to pay for does
    // not hold up those behind it.
    EXPECT_EQ(names(manager->Customers), "CAB") << "B goes round again, behind the others";

    // The next customer with something to pay for is served as usual.
    pickAt(c, *canStopper);
    touch(c, *counterStopper);
    EXPECT_FALSE(c.walker->isMoving);
    EXPECT_EQ(names(handler->Counter_customers), "C");
    EXPECT_FALSE(counterStopper->activeSelf());
    EXPECT_FALSE(c.controller->instantiatedCans.empty());
}

TEST_F(CustomerControllerTest, ACustomerThatTookNothingWalksOnWhileAShelfShowsStock) {
    auto cans = stock(*soda, 3);
    soda->currentSodacanIndex = 3; // every item lies below the cursor: takes come back empty
    const Customer a = addCustomer("A");
    pickAt(a, *canStopper);
    // The pick runs its full course but records nothing, which is the state this test needs: cans
    // are still visible and the customer has none.
    ASSERT_TRUE(a.controller->takenCans()->empty());
    const Customer b = addCustomer("B");
    touch(a, *counterStopper);
    EXPECT_TRUE(a.walker->isMoving);
    EXPECT_TRUE(counterStopper->activeSelf());
    EXPECT_TRUE(handler->Counter_customers.empty());
    // Each empty-handed arrival goes to the back of the queue: A, B becomes B, A here, and B's own
    // arrival below turns it back into A, B.
    EXPECT_EQ(names(manager->Customers), "BA");
    touch(b, *counterStopper); // B took nothing either
    EXPECT_EQ(names(manager->Customers), "AB");
}

TEST_F(CustomerControllerTest, TheWaitingArrivalQueuesTheCustomer) {
    const Customer a = addCustomer("A");
    eng::SceneObject& wait = *manager->Customer_wait_stopper;
    wait.setActive(true);
    wait.setEulerAngles({0, 30, 0});
    touch(a, wait);
    // The stopper that was reached hides itself and shows the second one, so the next customer to
    // wait has a place of its own.
    EXPECT_TRUE(manager->Customer_wait_stopper2->activeSelf());
    EXPECT_FALSE(a.walker->isMoving);
    EXPECT_EQ(a.animator->currentState(), "idle");
    EXPECT_EQ(a.object->position(), wait.position());
    EXPECT_TRUE(sameRotation(a.object->rotation(), wait.rotation()));
    EXPECT_FALSE(wait.activeSelf());
}

TEST_F(CustomerControllerTest, TemplatesWithoutColliderOrOutlineArePlacedAllTheSame) {
    // A plain object with neither component: placement has to treat collider and outline as
    // optional and still lay down every copy.
    eng::SceneObject& bare = hidden("BareSodaTemplate");
    manager->sodacanTemplate = bare;
    stock(*soda, 4);
    const Customer a = addCustomer("A");
    nextTakeDraws(2);
    pickAt(a, *canStopper);
    touch(a, *counterStopper);
    ASSERT_EQ(a.controller->instantiatedCans.size(), 2u);
    // The name shows that the copies were made from the bare template and not from the one the
    // fixture supplies.
    EXPECT_EQ(a.controller->instantiatedCans[1]->name(), "BareSodaTemplate(Clone)");
}

TEST_F(CustomerControllerTest, DestroyAllInstantiatedItemsDestroysEveryCopy) {
    const Customer a = addCustomer("A");
    // A call with no copies laid down must be harmless.
    a.controller->DestroyAllInstantiatedItems(); // nothing to do
    stock(*soda, 4);
    stock(*milk, 4);
    pickAt(a, *canStopper);
    pickAt(a, *milkStopper);
    touch(a, *counterStopper);
    // The references are copied out first because the call empties the controller's own lists, and
    // the test still has to ask about each object afterwards.
    std::vector<eng::ObjectRef> copies = a.controller->instantiatedCans;
    copies.insert(copies.end(), a.controller->instantiatedMilks.begin(),
                  a.controller->instantiatedMilks.end());
    // Guards the loop at the end, which would pass without checking anything if no copies had been
    // laid down.
    ASSERT_GE(copies.size(), 4u);

    a.controller->DestroyAllInstantiatedItems();
    // The references are tested only after a frame has run, so that the destruction has taken
    // effect; a reference to a destroyed object then tests false.
    world.step(customertest::kFrame);
    EXPECT_TRUE(a.controller->instantiatedCans.empty());
    EXPECT_TRUE(a.controller->instantiatedMilks.empty());
    EXPECT_TRUE(a.controller->instantiatedCrackerz.empty());
    for (const eng::ObjectRef& copy : copies)
        EXPECT_FALSE(copy);
}

TEST_F(CustomerControllerTest, TheFirstControllerIsTheInstanceUntilItGoes) {
    const Customer a = addCustomer("A");
    const Customer b = addCustomer("B");
    EXPECT_EQ(MyCustomersController::instance, a.controller);
    // Destroying A frees the instance, but B, which already exists, does not step in. The next
    // controller to be created takes it, which is C.
    world.destroy(a.object);
    world.step(customertest::kFrame);
    const Customer c = addCustomer("C");
    EXPECT_EQ(MyCustomersController::instance, c.controller) << "B was made while A was the instance";
    EXPECT_NE(MyCustomersController::instance, b.controller);
}

TEST_F(CustomerControllerTest, ACopiedCustomerStartsWithListsOfItsOwn) {
    stock(*soda, 6);
    const Customer a = addCustomer("A");
    pickAt(a, *canStopper);
    touch(a, *counterStopper);
    // Picks again after the counter, so that A has laid-down copies and taken items at the same
    // time and the copy could wrongly inherit either.
    pickAt(a, *canStopper);
    ASSERT_FALSE(a.controller->takenCans()->empty());

    eng::SceneObject& copy = world.instantiate(*a.object);
    auto* copied = copy.getComponent<MyCustomersController>();
    // The taken list is held through a shared pointer, so a plain member copy would leave both
    // customers using one list, and a change through either would reach the other.
    EXPECT_NE(copied->takenCans().get(), a.controller->takenCans().get());
    EXPECT_TRUE(copied->takenCans()->empty());
    EXPECT_TRUE(copied->instantiatedCans.empty());
    // The reference has to be redirected to the child of the new object; otherwise serving the
    // copy would hide A's bag.
    EXPECT_EQ(copied->Shopping_bag->parent(), &copy) << "its own bag, not the original's";
}

} // namespace
