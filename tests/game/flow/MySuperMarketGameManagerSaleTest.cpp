/*
 * A confirmed sale is followed from the booking to the delayed steps after it, either by calling
 * Bill_ok directly or by going through the soda panel. Coins are booked at once, while the sale
 * count, the return of the served customer and the end of a batch come later in game time. The
 * tests therefore advance the world in steps and check on both sides of a delay. Balance, prices,
 * product marker and stage go through the store, which the test writes before the sale and reads
 * after it.
 */
#include "game/customers/CheckoutFixture.h"
#include "support/ObjectNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using checkouttest::CheckoutFixture;
using testsupport::names;

class SaleCompletionTest : public CheckoutFixture {
protected:
    // Confirms the example sale with the right change on the soda panel.
    void confirmExampleSale() {
        // The order matters: the sale must be open before change can be given, and AddOne confirms
        // it, which closes the panel.
        openExampleSale();
        giveExampleChange();
        panel->AddOne();
        // A fatal failure here leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(panelObject->activeSelf());
    }
};

TEST_F(SaleCompletionTest, TheServedCustomerQueuesBehindEveryoneWhoWasWaiting) {
    const Customer served = addCustomer("A");
    const Customer b = addCustomer("B", false);
    const Customer c = addCustomer("C", false);
    // The direct call leaves out the panel, so everything checked below is the manager's own work.
    // A stands at the counter and is thus missing from the waiting list "BC".
    manager->Bill_ok();
    EXPECT_TRUE(manager->Coins_anim->activeSelf());
    EXPECT_FALSE(manager->Counter_bag->activeSelf());
    EXPECT_FALSE(manager->Customer_wait_stopper->activeSelf());
    EXPECT_FALSE(manager->Customer_wait_stopper2->activeSelf());
    EXPECT_EQ(names(manager->Customers), "BC");

    // By now A has been appended, turning BC into BCA. All three customers walk, not just the one
    // at the front.
    runSeconds(1.05);
    EXPECT_FALSE(manager->Coins_anim->activeSelf());
    EXPECT_EQ(manager->Count, 1);
    EXPECT_EQ(names(manager->Customers), "BCA");
    EXPECT_TRUE(handler->Counter_customers.empty());
    for (const Customer* customer : {&served, &b, &c}) {
        SCOPED_TRACE(customer->object->name());
        EXPECT_TRUE(customer->walker->isMoving);
        EXPECT_EQ(customer->animator->currentState(), "walk");
    }
    EXPECT_TRUE(served.controller->Shopping_bag->activeSelf());
    EXPECT_FALSE(b.controller->Shopping_bag->activeSelf()); // only the served get their bag back
    EXPECT_FALSE(manager->Customer_counter_stopper->activeSelf());
    // This brings the time to 1.05 + 0.45 = 1.5 s after the call, when the counter stopper is back
    // on.
    runSeconds(0.45);
    EXPECT_TRUE(manager->Customer_counter_stopper->activeSelf());
}

TEST_F(SaleCompletionTest, ASaleOfNothingBooksNoCoinsButCounts) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    // With no cash to add, the balance of 13 must come through unchanged. Count goes up all the
    // same, as it counts sales and not coins.
    store().setFloat(prefs::kTotalCash, 0.0f);
    manager->Bill_ok();
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 13.0f);
    EXPECT_EQ(manager->Coins->text, "$ 13");
    runSeconds(1.05);
    EXPECT_EQ(manager->Count, 1);
}

// The batch ends only when Count arrives at exactly 3: going from 2 to 3 ends it, from 3 to 4 does
// not. At that moment the stage becomes 2 if the product marker is "crackerzbox" and 1 for another
// marker or none; the other sales leave it at 0.
TEST_F(SaleCompletionTest, TheThirdSaleEndsTheBatchAndTheStageFollowsTheCrackersMarker) {
    struct Case {
        const char* name;
        int32_t countBefore;
        const char* product;
        bool endsBatch;
        int32_t stage;
    };
    const Case cases[] = {
        {"third sale, crackers never stocked", 2, "", true, 1},
        {"third sale, crackers stocked", 2, "crackerzbox", true, 2},
        {"third sale, another marker", 2, "sodacanbox", true, 1},
        {"first sale", 0, "crackerzbox", false, 0},
        {"fourth sale", 3, "crackerzbox", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that ended the batch leaves the time scale at 0 and the panel and badges
        // switched, so each case puts them back. Resetting the stage to 0 lets the rows that
        // expect 0 prove that nothing was written.
        world.setTimeScale(1.0f);
        manager->Congrats_panel->setActive(false);
        manager->Shop_closed_badge->setActive(false);
        manager->Shop_open_badge->setActive(true);
        store().setInt(prefs::kOrderProducts, 0);
        store().setString(prefs::kProduct, c.product);
        manager->Count = c.countBefore;

        confirmExampleSale();
        // The first check falls at 1.65 s, just before the batch can end, and the second at 1.65 +
        // 0.15 = 1.8 s, just after.
        runSeconds(1.65);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_FALSE(manager->Congrats_panel->activeSelf());
        runSeconds(0.15); // 1.7 s after the confirmation
        EXPECT_EQ(manager->Count, c.countBefore + 1);
        EXPECT_EQ(world.time().timeScale, c.endsBatch ? 0.0f : 1.0f);
        EXPECT_EQ(manager->Congrats_panel->activeSelf(), c.endsBatch);
        EXPECT_EQ(manager->Shop_closed_badge->activeSelf(), c.endsBatch);
        EXPECT_EQ(manager->Shop_open_badge->activeSelf(), !c.endsBatch);
        EXPECT_EQ(store().getInt(prefs::kOrderProducts), c.stage);
    }
}

TEST_F(SaleCompletionTest, OneWholeSaleFromScanToBooking) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    // One can and one milk cost 1.50 + 2.25 = 3.75. The customer pays 107.20 and gets 103.45 back,
    // which leaves the same 3.75, and the balance goes from 13 to 16.75.
    store().setFloat(prefs::kSodaPriceValue, 1.50f);
    store().setFloat(prefs::kMilkPriceValue, 2.25f);
    const Customer customer = addCustomer("A");
    addCustomer("B", false);
    eng::SceneObject& can = layCopy(customer, "Can", 0);
    eng::SceneObject& milk = layCopy(customer, "Milk", 1);
    tap(can);
    tap(milk);
    runSeconds(2.8);

    nextReceivedCashShows(3.75f, "$107.20", "$103.45");
    tap(*payment);
    ASSERT_TRUE(panelObject->activeInHierarchy());
    EXPECT_EQ(shown(panel->Icecream_sold_), "$3.75");
    giveExampleChange();
    panel->AddOne();
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 16.75f);
    EXPECT_EQ(manager->Coins->text, "$ 16.75");
    EXPECT_EQ(liveTotal->text, "$0.00");

    runSeconds(1.8);
    // B was waiting all along, so the served A comes in behind it.
    EXPECT_EQ(names(manager->Customers), "BA");
    EXPECT_EQ(manager->Count, 1);
    // The next sale starts its total afresh.
    const Customer next = addCustomer("B2");
    // A total carried over from the last sale would read 6.00 here and not 2.25.
    tap(layCopy(next, "Milk", 2));
    EXPECT_EQ(liveTotal->text, "2.25");
}

} // namespace
