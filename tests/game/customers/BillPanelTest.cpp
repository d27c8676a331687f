/*
 * Takes sales through the checkout's bill panels: a panel opens with an amount due and the cash
 * received, the player adds notes and coins as change, and confirming books the sale if the change
 * is right. The panel keeps a running sum and a stack of added values; undo and clearing work on
 * the stack, and its values outlive a closing while the sum restarts at zero. The second part runs
 * the milk panel, which shares the handling but takes its price from another key and leaves the
 * register alone.
 */
#include "game/customers/CheckoutFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using checkouttest::CheckoutFixture;

class BillPanelTest : public CheckoutFixture {
protected:
    ui::Color givingColour() const { return panel->Giving_cash->color; }
    // Covers the three outcomes of a confirm: too much, too little and right. If none is shown,
    // the press was ignored.
    bool anyMessage() const {
        return panel->Changeis_high->activeSelf() || panel->Enough_change->activeSelf() ||
               panel->Congrats->activeSelf();
    }
};

TEST_F(BillPanelTest, OpeningShowsTheSaleTheCashAndTheChangeDue) {
    // The sale costs 3.75 and is paid with 107.20, so 107.20 - 3.75 = 103.45 is due back. Nothing
    // has been given yet, which counts as too little and is shown in yellow.
    openExampleSale();
    EXPECT_EQ(shown(panel->Icecream_sold_), "$3.75");
    EXPECT_EQ(shown(panel->Received_cash), "$107.20");
    EXPECT_EQ(shown(panel->Change_cash), "$103.45");
    EXPECT_EQ(shown(panel->Giving_cash), "$0.00");
    EXPECT_EQ(givingColour(), ui::Color::kYellow);
}

TEST_F(BillPanelTest, TheReceivedCashIsDrawnFromAHundredToAHundredAndTwentyMore) {
    // With a sale of 3.75 the received cash lies between 3.75 + 100 = 103.75 and 3.75 + 120 =
    // 123.75. The draw is random, so the range is checked over fifty openings.
    store().setFloat(prefs::kTotalCash, 3.75f);
    for (int open = 0; open < 50; ++open) {
        openPanel();
        float received = 0.0f;
        // The label starts with a dollar sign, which has to go before the number can be read.
        ASSERT_TRUE(numfmt::parseDecimal(shown(panel->Received_cash).substr(1), received));
        EXPECT_GE(received, 103.75f);
        EXPECT_LE(received, 123.75f);
        panelObject->setActive(false);
        store().setFloat(prefs::kTotalCash, 3.75f); // closing clears the sale
    }
}

TEST_F(BillPanelTest, TheRightChangeTurnsGreenAndBooksTheSale) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    liveTotal->text = "3.75";
    // The register is put into the opposite of its state after a sale, with the live total shown
    // and the placeholders hidden, so each change made by the confirm can be seen.
    liveTotal->object().setActive(true);
    manager->Dummy_single_total->object().setActive(false);
    manager->Dummytotal_bill->setActive(false);
    openExampleSale();

    giveExampleChange();
    EXPECT_EQ(shown(panel->Giving_cash), "$103.45");
    EXPECT_EQ(givingColour(), ui::Color::kGreen);

    // This is the confirm button, whatever its name says: it adds no money but compares the given
    // cash with the change due.
    panel->AddOne();
    EXPECT_TRUE(panel->Congrats->activeSelf());
    // 13 + 3.75: the balance grows by the price of the sale, not by the cash received or the
    // change given.
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 16.75f);
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_FALSE(paymentScreen->activeSelf());
    EXPECT_TRUE(manager->Dummytotal_bill->activeSelf());
    EXPECT_TRUE(manager->Dummy_single_total->object().activeSelf());
    EXPECT_FALSE(liveTotal->object().activeSelf());
    EXPECT_EQ(liveTotal->text, "$0.00");
    EXPECT_EQ(store().getFloat(prefs::kTotalCash), 0.0f);
}

TEST_F(BillPanelTest, ACentTooMuchOrTooLittleShowsItsMessageAndKeepsThePanelOpen) {
    struct Case {
        const char* name;
        std::function<void(SodaBillPanel&)> adjust; // after the exact change
        const char* giving;
        ui::Color colour;
        bool tooMuch;
    };
    // Both cases start from the exact 103.45. Too little is made by taking off a dime, 103.35,
    // then adding 0.05 and four times 0.01, which gives 103.44. The sums stay a cent away from the
    // goal, so float error must not make them count as equal.
    const Case cases[] = {
        {"a cent too much", [](SodaBillPanel& p) { p.AddCustom(0.01f); }, "$103.46", ui::Color::kRed, true},
        {"a cent too little",
         [](SodaBillPanel& p) {
             p.RemoveLastAddedValue(); // a dime back, then a nickel and four cents
             p.AddCustom(0.05f);
             for (int i = 0; i < 4; ++i)
                 p.AddCustom(0.01f);
         },
         "$103.44", ui::Color::kYellow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setFloat(prefs::kTotalCurrency, 13.0f);
        // A message from the case before would still be showing and could pass for this one's.
        panel->Changeis_high->setActive(false);
        panel->Enough_change->setActive(false);
        openExampleSale();
        giveExampleChange();
        c.adjust(*panel);
        EXPECT_EQ(shown(panel->Giving_cash), c.giving);
        EXPECT_EQ(givingColour(), c.colour);

        panel->AddOne();
        EXPECT_EQ(panel->Changeis_high->activeSelf(), c.tooMuch);
        EXPECT_EQ(panel->Enough_change->activeSelf(), !c.tooMuch);
        EXPECT_FALSE(panel->Congrats->activeSelf());
        EXPECT_TRUE(panelObject->activeSelf());
        // A wrong confirm books nothing, and the sale total stays, so the player can correct the
        // change and try again.
        EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 13.0f);
        EXPECT_EQ(store().getFloat(prefs::kTotalCash), 3.75f);
        panelObject->setActive(false);
        panel->ResetCash();
        // Added values outlive the closing, so they are taken off here before the next case. The
        // loop relies on undo working on the closed panel: undo is ignored while clearing runs,
        // and then the count would never reach zero.
        while (panel->addedValueCount() > 0)
            panel->RemoveLastAddedValue();
    }
}

TEST_F(BillPanelTest, UndoOnAnEmptyStackOnlyRefreshesTheDisplay) {
    openExampleSale();
    // Text and colour that the panel would not produce itself, so the checks below prove that undo
    // rewrote both.
    panel->Giving_cash->text = "stale";
    panel->Giving_cash->color = ui::Color::kWhite;
    panel->RemoveLastAddedValue();
    EXPECT_EQ(shown(panel->Giving_cash), "$0.00");
    EXPECT_EQ(givingColour(), ui::Color::kYellow);
    EXPECT_EQ(panel->givingCashAmount(), 0.0f);
    EXPECT_EQ(panel->addedValueCount(), 0u);
}

TEST_F(BillPanelTest, UndoTakesOffTheLastValue) {
    openExampleSale();
    panel->AddFive();
    panel->AddCustom(0.25f);
    panel->RemoveLastAddedValue();
    EXPECT_EQ(shown(panel->Giving_cash), "$5.00");
    EXPECT_EQ(panel->addedValueCount(), 1u);
}

TEST_F(BillPanelTest, AWrongConfirmRecordsNothingToUndo) {
    openExampleSale();
    panel->AddFive();
    panel->AddTen();
    // 15 is far below the change due, so this fails. If the attempt were put on the stack, the
    // undo below would take that off and leave $15.00 instead of $5.00.
    panel->AddOne(); // too little
    ASSERT_TRUE(panel->Enough_change->activeSelf());
    panel->RemoveLastAddedValue();
    EXPECT_EQ(shown(panel->Giving_cash), "$5.00");
    EXPECT_EQ(panel->addedValueCount(), 1u);
}

TEST_F(BillPanelTest, ClearingTakesOneValueAtATimeAndShutsOutPresses) {
    openExampleSale();
    panel->AddFive();
    panel->AddTen();
    panel->AddCustom(1.0f);

    // The stack holds 5, 10 and 1, a sum of 16. Clearing goes from the newest to the oldest with
    // 0.2 seconds between values: 15 at once, 5 after 0.2 seconds, 0 after 0.4, and finished after
    // 0.6.
    panel->ResetCash();
    EXPECT_EQ(shown(panel->Giving_cash), "$15.00"); // the first value comes off at once
    EXPECT_TRUE(panel->clearing());
    // Every button is ignored while it runs, and a second clear does not speed it up.
    panel->AddFive();
    panel->AddTen();
    panel->AddCustom(0.5f);
    panel->RemoveLastAddedValue();
    panel->ResetCash();
    panel->AddOne();
    EXPECT_EQ(shown(panel->Giving_cash), "$15.00");
    EXPECT_FALSE(anyMessage());

    // The checks fall between the removals, at about 0.1, 0.25, 0.45 and 0.75 seconds after the
    // clearing began, so a frame more or less does not matter.
    runSeconds(0.1);
    EXPECT_EQ(shown(panel->Giving_cash), "$15.00");
    runSeconds(0.15);
    EXPECT_EQ(shown(panel->Giving_cash), "$5.00");
    runSeconds(0.2);
    EXPECT_EQ(shown(panel->Giving_cash), "$0.00");
    EXPECT_TRUE(panel->clearing()); // until 0.2 s after the last value
    runSeconds(0.3);
    EXPECT_FALSE(panel->clearing());
    EXPECT_EQ(panel->addedValueCount(), 0u);
    panel->AddFive();
    EXPECT_EQ(shown(panel->Giving_cash), "$5.00");
}

TEST_F(BillPanelTest, ClosingWhileClearingLeavesThePanelUsable) {
    openExampleSale();
    panel->AddFive();
    panel->AddTen();
    // Takes the ten off at once. The five would follow 0.2 seconds later, but the panel closes
    // first and the clearing ends with it.
    panel->ResetCash();
    panelObject->setActive(false);
    runSeconds(0.5);
    openExampleSale();
    EXPECT_FALSE(panel->clearing());
    EXPECT_EQ(panel->addedValueCount(), 1u); // the five that had not come off yet
    panel->AddTen();
    // The sum restarted at zero on opening, so the leftover five is on the stack but not in the
    // amount shown.
    EXPECT_EQ(shown(panel->Giving_cash), "$10.00");
}

TEST_F(BillPanelTest, TheStackOutlivesASaleButTheGivenCashStartsAtZero) {
    openExampleSale();
    panel->AddTen();
    panel->AddFive();
    // Closing does not empty the stack; the ten and the five are still there in the next sale,
    // while the given cash starts anew.
    panelObject->setActive(false);
    openExampleSale();
    EXPECT_EQ(shown(panel->Giving_cash), "$0.00");
    panel->RemoveLastAddedValue(); // pops the old five; the sum stays at 0
    EXPECT_EQ(panel->givingCashAmount(), 0.0f);
    EXPECT_EQ(shown(panel->Giving_cash), "$0.00");
    EXPECT_EQ(panel->addedValueCount(), 1u);
}

TEST_F(BillPanelTest, OnlyAddingPlaysTheCoinSound) {
    openExampleSale();
    struct Case {
        const char* name;
        std::function<void(SodaBillPanel&)> press;
        size_t sounds;
    };
    // The cases share one sale, so their order matters. By the confirm the sum is 5 + 10 + 0.05 =
    // 15.05, too little for the change due, which leaves the panel open for undo and clear.
    const Case cases[] = {
        {"five", [](SodaBillPanel& p) { p.AddFive(); }, 1},
        {"ten", [](SodaBillPanel& p) { p.AddTen(); }, 1},
        {"a configured value", [](SodaBillPanel& p) { p.AddCustom(0.05f); }, 1},
        {"confirm", [](SodaBillPanel& p) { p.AddOne(); }, 0},
        {"undo", [](SodaBillPanel& p) { p.RemoveLastAddedValue(); }, 0},
        {"clear", [](SodaBillPanel& p) { p.ResetCash(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the sounds of the earlier presses, so the count is for this press alone.
        sound.clear();
        c.press(*panel);
        EXPECT_EQ(sound.count(audio::AudioEventKind::Play, "coins"), c.sounds);
        // Runs on for a second so that nothing started by one press, the clearing above all, is
        // still going when the next case begins or the test ends.
        runSeconds(1.0);
    }
}

TEST_F(BillPanelTest, ClosingClearsTheSaleWhateverTheReason) {
    openExampleSale();
    liveTotal->text = "3.75";
    // Closed without a confirm, as if the sale had been abandoned; the register's total and the
    // stored sale go all the same.
    panelObject->setActive(false);
    EXPECT_EQ(liveTotal->text, "$0.00");
    EXPECT_EQ(store().getFloat(prefs::kTotalCash), 0.0f);
}

TEST_F(BillPanelTest, AmountsAreRoundedToCentsWithHalvesToEven) {
    struct Case {
        float total;
        const char* shown;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties between two cents: 12.5 goes down
    // to the even 12, and 37.5 goes up to the even 38.
    for (const Case& c :
         {Case{0.125f, "$0.12"}, Case{0.375f, "$0.38"}, Case{2.0f, "$2.00"}, Case{0.0f, "$0.00"}}) {
        SCOPED_TRACE(c.shown);
        store().setFloat(prefs::kTotalCash, c.total);
        openPanel();
        EXPECT_EQ(shown(panel->Icecream_sold_), c.shown);
        panelObject->setActive(false);
    }
}

TEST(BillPanelApproximately, EqualUpToAMillionthOfTheLargerAmount) {
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // Near zero a relative tolerance vanishes, so a fixed floor takes over: seven of these
    // smallest steps still count as equal to zero, nine do not.
    const float tiny = std::numeric_limits<float>::denorm_min();
    // For 100 the tolerance is 100 / 1,000,000 = 0.0001, so a difference of 0.00009 is equal and
    // 0.0002 is not. A whole cent at 103.45 is far outside it, which the change check depends on.
    for (const Case& c :
         {Case{103.45f, 103.45f, true}, Case{100.0f, 100.00009f, true}, Case{100.0f, 100.0002f, false},
          Case{103.45f, 103.46f, false}, Case{0.0f, 0.0f, true}, Case{0.0f, 7.0f * tiny, true},
          Case{0.0f, 9.0f * tiny, false}, Case{-5.0f, 5.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(BillPanel::approximately(c.a, c.b), c.equal);
        // The order of the amounts must not matter, as the larger of the two sets the tolerance.
        EXPECT_EQ(BillPanel::approximately(c.b, c.a), c.equal);
    }
}

} // namespace

namespace {

// The milk panel: a screen overlay that takes the saved milk price.
class MilkBillPanelTest : public CheckoutFixture {
protected:
    // Adds the milk panel to the world the base fixture has built, so the base must be set up
    // first. It starts hidden, because opening it is what begins a sale.
    void SetUp() override {
        CheckoutFixture::SetUp();
        world.build([&] {
            milkObject = &hidden("MilkPanel");
            milk = &milkObject->addComponent<MilkBillPanel>();
            milk->Icecream_sold_ =
                &world.createObject("MilkAmount", milkObject).addComponent<ui::TextLabel>();
            milk->Received_cash =
                &world.createObject("MilkReceived", milkObject).addComponent<ui::TextLabel>();
            milk->Change_cash = &world.createObject("MilkChange", milkObject).addComponent<ui::TextLabel>();
            milk->Giving_cash = &world.createObject("MilkGiving", milkObject).addComponent<ui::TextLabel>();
            // The message objects are shared with the other panel, so a visible message does not
            // tell which of the two showed it.
            milk->Changeis_high = panel->Changeis_high;
            milk->Enough_change = panel->Enough_change;
            milk->Congrats = panel->Congrats;
        });
        world.step(checkouttest::kFrame);
    }
    // The price must be stored before the panel is shown, as the panel takes it over on opening.
    void open(float price) {
        store().setFloat(prefs::kMilkPriceValue, price);
        milkObject->setActive(true);
    }
    // Reads a label such as "$2.25" back as a number. The check is an EXPECT because ASSERT cannot
    // be used in a function that returns a value; a label that does not parse is reported as a
    // failure.
    float amount(const eng::Ref<ui::TextLabel>& label) const {
        float value = 0.0f;
        EXPECT_TRUE(numfmt::parseDecimal(label->text.substr(1), value)) << label->text;
        return value;
    }

    eng::SceneObject* milkObject = nullptr;
    MilkBillPanel* milk = nullptr;
};

TEST_F(MilkBillPanelTest, TheMilkPriceIsPaidWithUpToFiftyInAll) {
    struct Case {
        float price;
        float least;
        float most;
    };
    // The received cash lies between the price and 50 in all: for 45 that is 45 to 50. The 50 is a
    // ceiling on the payment and is not added on top of the price.
    for (const Case& c : {Case{2.25f, 2.25f, 50.0f}, Case{45.0f, 45.0f, 50.0f}, Case{0.01f, 0.01f, 50.0f}}) {
        SCOPED_TRACE(c.price);
        // The payment is drawn anew on each opening, so the range is checked over twenty draws.
        for (int draw = 0; draw < 20; ++draw) {
            open(c.price);
            EXPECT_EQ(milk->savedPrice, c.price);
            EXPECT_EQ(milk->Icecream_sold_->text, numfmt::price(c.price));
            const float received = amount(milk->Received_cash);
            EXPECT_GE(received, c.least);
            EXPECT_LE(received, c.most);
            // The draw is not known beforehand, so the change due is worked out from the received
            // cash as shown.
            EXPECT_EQ(milk->Change_cash->text, numfmt::price(received - c.price));
            EXPECT_EQ(milk->Giving_cash->color, ui::Color::kYellow);
            // The panel must be closed before the next round, since opening is what takes the
            // price and draws the payment.
            milkObject->setActive(false);
        }
    }
}

TEST_F(MilkBillPanelTest, TheRightChangeBooksTheSaleTotalAndOnlyClosesItself) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    // Differs from the milk price on purpose, so the booked amount shows which of the two was
    // used: 13 + 3 = 16, where the milk price would give 15.25.
    store().setFloat(prefs::kTotalCash, 3.0f);
    liveTotal->text = "3.00";
    open(2.25f);
    // Gives the whole change as one value read from the label, since it differs from run to run.
    milk->AddCustom(amount(milk->Change_cash));
    EXPECT_EQ(milk->Giving_cash->color, ui::Color::kGreen);
    milk->AddOne();
    EXPECT_TRUE(milk->Congrats->activeSelf());
    EXPECT_FALSE(milkObject->activeSelf());
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 16.0f); // the sale total, not the milk price
    // The register is none of its business.
    EXPECT_EQ(liveTotal->text, "3.00");
    EXPECT_EQ(store().getFloat(prefs::kTotalCash), 3.0f);
    EXPECT_TRUE(manager->Dummytotal_bill->activeSelf());
    EXPECT_FALSE(paymentScreen->activeSelf());
}

TEST_F(MilkBillPanelTest, ThePanelsKeepTheirOwnSingletons) {
    // Each panel class has its own instance pointer, so creating the milk panel after the other
    // one must not replace it. The milk panel registers even though it has not been opened here.
    EXPECT_EQ(MilkBillPanel::ins, milk);
    EXPECT_EQ(SodaBillPanel::ins, panel);
    EXPECT_EQ(milk->classInfo().name(), "MilkBillPanel");
    EXPECT_EQ(panel->classInfo().name(), "SodaBillPanel");
    // The operations are looked up by name, so renaming one of these handlers breaks whatever
    // refers to it by that text, and both classes must offer the same set.
    for (const char* operation : {"AddOne", "AddFive", "AddTen", "RemoveLastAddedValue", "ResetCash"}) {
        EXPECT_NE(milk->classInfo().findOperation(operation), nullptr) << operation;
        EXPECT_NE(panel->classInfo().findOperation(operation), nullptr) << operation;
    }
    // These two field names differ between the classes, so the shared part cannot supply them
    // under one name.
    EXPECT_NE(milk->classInfo().findField("milkPriceController"), nullptr);
    EXPECT_NE(panel->classInfo().findField("mySodaPriceController"), nullptr);
}

} // namespace
