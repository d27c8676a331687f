/*
 * Puts product copies on the counter, taps them and follows each scan from the price to the
 * payment. A tap changes the total at once, while the beep, the slide into the bag, the removal
 * from the lists and the destruction follow on a timer. When a copy's sequence finds no visible
 * copies left, the customer holds out the cash and then freezes in that pose. The tests step
 * simulated time to just before or just after these moments, so the delays and the order of the
 * taps are part of what they check.
 */
#include "game/customers/CheckoutFixture.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace {

using checkouttest::CheckoutFixture;

class ScanTest : public CheckoutFixture {
protected:
    void setPrices(float soda, float milk, float crackerz) {
        store().setFloat(prefs::kSodaPriceValue, soda);
        store().setFloat(prefs::kMilkPriceValue, milk);
        store().setFloat(prefs::kCrackerzPriceValue, crackerz);
    }
};

TEST_F(ScanTest, ACanAndAMilkMakeTheSaleTotalAndThenThePayPoseStarts) {
    setPrices(1.50f, 2.25f, 4.0f);
    const Customer customer = addCustomer("Customer");
    eng::SceneObject& can = layCopy(customer, "Can", 0);
    eng::SceneObject& milk = layCopy(customer, "Milk", 1);

    tap(can);
    EXPECT_EQ(liveTotal->text, "1.50");
    // The half second makes the two sequences overlap. Counted from the first tap, the can's ends
    // at 1.4 s and the milk's at 1.9 s, so the checks at about 1.7 s and 2.0 s fall on either side
    // of the second end.
    runSeconds(0.5);
    tap(milk);
    EXPECT_EQ(liveTotal->text, "3.75");
    // Compared exactly, which works because 1.5, 2.25 and their sum 3.75 have exact binary forms.
    EXPECT_EQ(store().getFloat(prefs::kTotalCash), 3.75f);
    EXPECT_TRUE(liveTotal->object().activeSelf());
    EXPECT_FALSE(manager->Dummy_single_total->object().activeSelf());

    // The can's sequence has ended, with the milk still on the counter: no pay pose yet.
    runSeconds(1.2);
    EXPECT_EQ(customer.animator->currentState(), "");
    EXPECT_FALSE(customer.controller->Cash->activeSelf());
    // The milk's sequence ends 1.4 s after its tap: the customer holds out the cash...
    runSeconds(0.3);
    EXPECT_EQ(customer.animator->currentState(), "paycash");
    EXPECT_TRUE(customer.controller->Cash->activeSelf());
    EXPECT_TRUE(customer.animator->enabled());
    // ...and stands frozen in that pose 1.2 s later.
    runSeconds(1.3);
    EXPECT_FALSE(customer.animator->enabled());
    EXPECT_TRUE(customer.controller->Cash->activeSelf());
}

TEST_F(ScanTest, EachTagAddsItsOwnPriceAndEveryCopyGoesIntoTheBag) {
    setPrices(1.50f, 2.25f, 4.10f);
    struct Case {
        const char* tag;
        const char* total; // after a sale that stood at 1.00
    };
    // A tag without a price, such as "Box", adds nothing but goes through the same sequence: the
    // total stays at 1.00 and the copy is still bagged and destroyed.
    for (const Case& c :
         {Case{"Can", "2.50"}, Case{"Milk", "3.25"}, Case{"Crackerz", "5.10"}, Case{"Box", "1.00"}}) {
        SCOPED_TRACE(c.tag);
        const Customer customer = addCustomer(std::string("Customer") + c.tag);
        liveTotal->text = "1.00";
        eng::SceneObject& copy = layCopy(customer, c.tag, 2);
        // Turns false once the object is destroyed. The plain reference must not be used after
        // that, which is why the reads below come after a check of this one.
        const eng::ObjectRef copyRef(copy);
        tap(copy);
        EXPECT_EQ(liveTotal->text, c.total);
        // A value such as 5.10 has no exact binary form, so the expected float is parsed from the
        // label's text instead of being added up here.
        float total = 0.0f;
        ASSERT_TRUE(numfmt::parseDecimal(c.total, total));
        EXPECT_EQ(store().getFloat(prefs::kTotalCash), total);
        EXPECT_TRUE(copy.getComponent<anim::Animator>()->enabled()); // slides into the bag

        // Just past the 1.4 s at which the slide ends: the copy still exists, but it can no longer
        // be tapped and has left its list.
        runSeconds(1.45);
        ASSERT_TRUE(copyRef);
        EXPECT_FALSE(copy.getComponent<physics::BoxCollider>()->enabled());
        EXPECT_FALSE(copy.getComponent<outline::Outline>()->enabled());
        EXPECT_FALSE(copy.getComponent<anim::Animator>()->enabled());
        EXPECT_FALSE(holds(listFor(*customer.controller, c.tag), copy));
        runSeconds(1.5);
        EXPECT_FALSE(copyRef); // gone 2.8 s after the tap
        // Clears the counter so that the next case's customer does not share it with this one.
        handler->RemoveAllCustomers();
    }
}

TEST_F(ScanTest, TheRunningTotalStartsFromWhatTheRegisterShows) {
    setPrices(1.50f, 0.0f, 0.0f);
    struct Case {
        const char* shown;
        const char* after;
    };
    // "$0.00" is what the last sale's panel leaves behind: it starts a new sale at 0.
    for (const Case& c :
         {Case{"", "1.50"}, Case{"$0.00", "1.50"}, Case{"2.25", "3.75"}, Case{"12.5x", "1.50"}}) {
        SCOPED_TRACE(c.shown);
        const Customer customer = addCustomer(std::string("Customer") + c.shown);
        // A stale stored amount that must not leak into the sum. The total continues from the
        // label's text, and text that is no number, like "12.5x", counts as 0.
        store().setFloat(prefs::kTotalCash, 9.0f);
        liveTotal->text = c.shown;
        tap(layCopy(customer, "Can", 0));
        EXPECT_EQ(liveTotal->text, c.after);
        handler->RemoveAllCustomers();
        // Lets the copy's sequence of 2.8 s run out before the next case lays down its own.
        runSeconds(3.0);
    }
}

TEST_F(ScanTest, AScanThatLeavesCopiesWritesTheCountsAndNothingElse) {
    setPrices(1.0f, 1.0f, 1.0f);
    const Customer customer = addCustomer("Customer");
    eng::SceneObject& first = layCopy(customer, "Can", 0);
    layCopy(customer, "Can", 1);
    layCopy(customer, "Milk", 2);
    layCopy(customer, "Crackerz", 3);
    manager->instantiatedMilksList.emplace_back(layCopy(customer, "Box", 4));
    customer.controller->instantiatedCans.pop_back(); // the "Box" copy lives in the manager's list only

    // Created after the copies are laid down, so it holds just what the scan writes. Two cans less
    // the scanned one give 1, the milk gives 1 and the box in the manager's list gives 1.
    eng::CapturingLogSink log;
    tap(first);
    runSeconds(1.45);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Active products: instantiatedCansList=0, instantiatedCans=1, "
                            "instantiatedMilksList=1, instantiatedMilks=1");
    EXPECT_EQ(customer.animator->currentState(), "");
    EXPECT_FALSE(customer.controller->Cash->activeSelf());
    // Some 2.75 s after the tap. Had the pay pose begun at 1.4 s, the animator would have been
    // switched off at 2.6 s, so its being enabled confirms that no payment started.
    runSeconds(1.3);
    EXPECT_TRUE(customer.animator->enabled());
}

TEST_F(ScanTest, HiddenCopiesDoNotHoldUpThePayment) {
    setPrices(1.0f, 1.0f, 1.0f);
    const Customer customer = addCustomer("Customer");
    eng::SceneObject& can = layCopy(customer, "Can", 0);
    // Still in its list but inactive: the search for remaining copies goes by visibility, so this
    // one neither delays the payment nor causes a log line.
    layCopy(customer, "Crackerz", 1).setActive(false);
    eng::CapturingLogSink log;
    tap(can);
    runSeconds(1.45);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(customer.animator->currentState(), "paycash");
}

TEST_F(ScanTest, TheBeepSoundsOnceAFifthOfASecondAfterTheTap) {
    const Customer customer = addCustomer("Customer");
    tap(layCopy(customer, "Can", 0));
    // The checks at 0.15 s and 0.25 s enclose the delay of 0.2 s; the two further seconds show
    // that the beep does not repeat.
    runSeconds(0.15);
    EXPECT_EQ(sound.count(audio::AudioEventKind::OneShot, "beep"), 0u);
    runSeconds(0.1);
    EXPECT_EQ(sound.count(audio::AudioEventKind::OneShot, "beep"), 1u);
    runSeconds(2.0);
    EXPECT_EQ(sound.count(audio::AudioEventKind::OneShot, "beep"), 1u);
}

TEST_F(ScanTest, ACopyIsScannedOnceHoweverItIsTouched) {
    setPrices(1.50f, 0.0f, 0.0f);
    const Customer customer = addCustomer("Customer");
    eng::SceneObject& can = layCopy(customer, "Can", 0);

    // A finger that rests on the copy for half a second.
    inputs.state().beginTouch(checkouttest::kFinger, screenPointOf(can));
    // The touch spans many frames, yet it must add the price once and not once per frame.
    runSeconds(0.5);
    inputs.state().endTouch(checkouttest::kFinger);
    // Lets the world see the finger lifted, so that the tap below counts as a new touch and not as
    // part of the long one.
    world.step(checkouttest::kFrame);
    EXPECT_EQ(liveTotal->text, "1.50");

    // A second tap while it still slides into the bag.
    tap(can);
    EXPECT_EQ(liveTotal->text, "1.50");
    EXPECT_EQ(store().getFloat(prefs::kTotalCash), 1.50f);
    runSeconds(2.0);
    EXPECT_EQ(sound.count(audio::AudioEventKind::OneShot, "beep"), 1u);
}

TEST_F(ScanTest, OnlyTheCopyUnderTheTapScans) {
    setPrices(1.50f, 2.25f, 0.0f);
    const Customer customer = addCustomer("Customer");
    eng::SceneObject& can = layCopy(customer, "Can", 0);
    eng::SceneObject& milk = layCopy(customer, "Milk", 3);
    tap(milk);
    EXPECT_FALSE(can.getComponent<MyCounterProductTouch>()->scanned());
    EXPECT_TRUE(milk.getComponent<MyCounterProductTouch>()->scanned());
    // The milk's price alone; had the can been scanned as well, the label would read 3.75.
    EXPECT_EQ(liveTotal->text, "2.25");
}

} // namespace
