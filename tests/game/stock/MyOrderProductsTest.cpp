/*
 * Checks how ordering on the laptop turns coins into boxes. An order takes the price from the
 * stored balance, marks the box in the stored list, shows it outside, locks its own button and may
 * unlock the next one: soda unlocks milk, milk unlocks crackers. A soda order normally leaves the
 * laptop open for the milk order, while milk and crackers close it and send the player to the new
 * box. The tests read the outcome from the store, the buttons, the quest and the manager's panels,
 * so these must be put back between the cases of a loop.
 */
#include "game/flow/MissionFixture.h"

#include "game/flow/PrefsKeys.h"
#include "game/stock/MyOrderProducts.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using missiontest::MissionFixture;

// The laptop view open on the ordering screen, as the laptop checkpoint leaves it, with the
// three boxes waiting hidden outside.
class OrderProductsTest : public MissionFixture {
protected:
    // The base fixture goes first, because the order component is added to its manager's market
    // panel.
    void SetUp() override {
        MissionFixture::SetUp();
        world.build([&] {
            order = &manager->Market_panel->addComponent<MyOrderProducts>();
            order->Sodabox = hidden("SodaBox");
            order->Sodabox2 = hidden("MilkBox");
            order->Crackerzbox = hidden("CrackerzBox");
            // Only soda can be ordered at first; the other two buttons stay locked until an order
            // unlocks them.
            sodaButton = &button("SodaOrder", true);
            milkButton = &button("MilkOrder", false);
            crackerzButton = &button("CrackerzOrder", false);
            order->Sodacan_order = sodaButton;
            order->Milk_order = milkButton;
            order->Crackerz_order = crackerzButton;
            // The handlers are bound through the panel object that carries the component, so a
            // click in a test takes the same path as one on the laptop.
            sodaButton->onClick.addPersistent<&MyOrderProducts::Order_sodacan>(manager->Market_panel);
            milkButton->onClick.addPersistent<&MyOrderProducts::Order_milk>(manager->Market_panel);
            crackerzButton->onClick.addPersistent<&MyOrderProducts::Order_crackerz>(manager->Market_panel);
            order->Order_can = &world.createObject("CanCount").addComponent<ui::TextLabel>();
            order->Order_milk_ = &world.createObject("MilkCount").addComponent<ui::TextLabel>();
            order->Order_crackerz_ = &world.createObject("CrackerzCount").addComponent<ui::TextLabel>();
            order->Order_ginger_ = &world.createObject("GingerCount").addComponent<ui::TextLabel>();
            // Any value but 1 would do: the other counters are set to 1 on activation, and a 4
            // shows that this one is left alone.
            order->Ginger_counter = 4;
        });
        manager->Screen_cam->setActive(true);
        manager->Screen_panel->setActive(true);
        manager->Controls_panel->setActive(false);
        world.step(missiontest::kFrame);
    }
    ui::Button& button(const std::string& name, bool interactable) {
        auto& made = world.createObject(name).addComponent<ui::Button>();
        made.interactable = interactable;
        return made;
    }
    float balance() { return store().getFloat(prefs::kTotalCurrency); }

    MyOrderProducts* order = nullptr;
    ui::Button* sodaButton = nullptr;
    ui::Button* milkButton = nullptr;
    ui::Button* crackerzButton = nullptr;
};

TEST_F(OrderProductsTest, FirstActivationSetsTheCountersAndTakesTheSingletons) {
    EXPECT_EQ(order->Can_counter, 1);
    EXPECT_EQ(order->Milk_counter, 1);
    EXPECT_EQ(order->Crackerz_counter, 1);
    EXPECT_EQ(order->Ginger_counter, 4) << "the ginger counter keeps its scene value";
    EXPECT_EQ(order->Manager.get(), manager);
    EXPECT_EQ(order->Q_Manager.get(), quest);
    EXPECT_EQ(order->myUiTypeWritter.get(), typewriter);
    EXPECT_EQ(order->Order_can->text, "1");
}

TEST_F(OrderProductsTest, CountersStayAtOneOrAboveAndChangeNoPrice) {
    order->Can_decrement();
    order->Milk_decrement();
    // Three steps down from 4 reach 1 exactly, while the soda and milk counters start at 1 and
    // must not move.
    order->Ginger_decrement();
    order->Ginger_decrement();
    order->Ginger_decrement();
    // From 1, eleven steps up make 12 and one down makes 11, so the counter is not capped at a
    // single digit.
    for (int i = 0; i < 11; ++i)
        order->Crackerz_increment();
    order->Crackerz_decrement();
    world.step(missiontest::kFrame);
    EXPECT_EQ(order->Order_can->text, "1");
    EXPECT_EQ(order->Order_milk_->text, "1");
    EXPECT_EQ(order->Order_crackerz_->text, "11");
    EXPECT_EQ(order->Ginger_counter, 1);
    EXPECT_EQ(order->Order_ginger_->text, "") << "the ginger counter is never shown";

    store().setFloat(prefs::kTotalCurrency, 13.0f);
    // The price is that of one box, 13 - 2.11 = 10.89, even where a counter shows more.
    order->Order_sodacan();
    EXPECT_FLOAT_EQ(balance(), 13.0f - 2.11f) << "one box whatever the counter shows";
}

// The balance is widened to double and compared with the double 2.11; the float nearest
// 2.11 lies just below it.
TEST_F(OrderProductsTest, OnlyABalanceOfAtLeastTheBoxPriceBuys) {
    struct Case {
        float stored;
        bool buys;
    };
    // The float just above 2.11 is enough.
    for (const Case& c : {Case{2.11f, false}, Case{2.12f, true}, Case{0.0f, false}, Case{2.1100001f, true}}) {
        SCOPED_TRACE(c.stored);
        // A case that buys leaves the box shown, listed as paid and its button locked, so
        // everything an order touches is set back here before the next one.
        store().setFloat(prefs::kTotalCurrency, c.stored);
        order->Sodabox->setActive(false);
        store().setString(prefs::kOrderedBoxes, ""); // as before any order
        sodaButton->interactable = true;
        milkButton->interactable = false;
        quest->quest_ = "before";
        manager->Mission_panel->setActive(false);
        order->Order_sodacan();
        EXPECT_EQ(order->Sodabox->activeSelf(), c.buys);
        EXPECT_EQ(sodaButton->interactable, !c.buys);
        EXPECT_EQ(milkButton->interactable, c.buys);
        EXPECT_EQ(isShown(manager->Mission_panel), c.buys);
        EXPECT_EQ(quest->quest_, c.buys ? "Good now Order one milk box" : "before");
        // The exact comparison ties the new balance to a subtraction in float; taking the double
        // 2.11 off instead could round to another value.
        EXPECT_EQ(balance(), c.buys ? c.stored - 2.11f : c.stored);
    }
    store().setFloat(prefs::kTotalCurrency, 2.12f);
    // The last case of the loop bought a box, so the list has to be emptied again.
    store().setString(prefs::kOrderedBoxes, "");
    order->Order_sodacan();
    EXPECT_NEAR(balance(), 0.01f, 1e-5f);
}

// A milk box paid in an earlier run waits outside with its button locked: the soda order
// must not ask for a milk order that cannot be made.
TEST_F(OrderProductsTest, ASodaOrderWithTheMilkBoxPaidAlreadyLeadsToThePickUp) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    // The list has one place per box in the order soda, milk, crackers. "-w-" means that milk
    // alone is paid, and the soda order fills the first place to give "ww-".
    store().setString(prefs::kOrderedBoxes, "-w-");
    order->Order_sodacan();
    EXPECT_EQ(store().getString(prefs::kOrderedBoxes), "ww-");
    EXPECT_TRUE(order->Sodabox->activeSelf());
    EXPECT_FALSE(sodaButton->interactable);
    EXPECT_FALSE(milkButton->interactable);
    EXPECT_EQ(quest->quest_, "Good now Pick the order from outside the shop");
    // Both boxes now wait outside, and the target is the soda box just bought.
    EXPECT_EQ(quest->currentQuestPosition.get(), order->Sodabox.get());
    EXPECT_FALSE(isShown(manager->Screen_panel)) << "the laptop view is left";
    EXPECT_TRUE(isShown(manager->Controls_panel));
}

// On opening, a button whose box cannot be bought is locked; with none left, the paid box
// waiting outside is the job. A box that can still be bought keeps the laptop open.
TEST_F(OrderProductsTest, OpeningTheLaptopLocksWhatCannotBeBoughtAndHandsOutAWaitingBox) {
    struct Case {
        const char* listed;
        bool milkButton;
        bool pickUp;
    };
    // In the first case milk is locked and cannot be ordered, so the soda box is next. In the
    // second the milk button is open but its box is listed, so it gets locked and nothing is left
    // to buy. In the third milk is still for sale and the laptop stays open. The crackers button
    // is locked throughout.
    for (const Case& c : {Case{"w--", false, true}, Case{"ww-", true, true}, Case{"w--", true, false}}) {
        SCOPED_TRACE(std::string(c.listed) + (c.milkButton ? " milk unlocked" : ""));
        store().setString(prefs::kOrderedBoxes, c.listed);
        order->Sodabox->setActive(true);
        sodaButton->interactable = true;
        milkButton->interactable = c.milkButton;
        manager->Screen_panel->setActive(true);
        quest->quest_ = "Order one box of Sodacan";
        order->settleOnOpening();
        EXPECT_FALSE(sodaButton->interactable) << "the soda box is paid already";
        EXPECT_EQ(milkButton->interactable, c.milkButton && !c.pickUp);
        EXPECT_EQ(quest->quest_,
                  c.pickUp ? "Good now Pick the order from outside the shop" : "Order one box of Sodacan");
        EXPECT_EQ(isShown(manager->Screen_panel), !c.pickUp);
        if (c.pickUp) {
            // With "ww-" two boxes are paid, and the first in the list, soda, becomes the target.
            EXPECT_EQ(quest->currentQuestPosition.get(), order->Sodabox.get());
        }
    }
}

TEST_F(OrderProductsTest, TheSeedOfThirteenBuysOneBoxOfEachKind) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    // Real clicks are used here, so the later orders work only if the one before has unlocked
    // their button.
    sodaButton->click();
    EXPECT_EQ(manager->Coins->text, "$ 10.89");
    EXPECT_TRUE(isShown(manager->Screen_panel)) << "the soda order keeps the laptop open";
    EXPECT_EQ(target(), nullptr) << "nor does it move the target";

    milkButton->click();
    EXPECT_EQ(quest->quest_, "Good now Pick the order from outside the shop");
    EXPECT_EQ(target(), order->Sodabox2.get());
    EXPECT_TRUE(order->Sodabox2->activeSelf());
    EXPECT_FALSE(isShown(manager->Screen_cam));
    EXPECT_FALSE(isShown(manager->Screen_panel));
    EXPECT_FALSE(isShown(manager->Market_panel));
    EXPECT_TRUE(isShown(manager->Controls_panel));
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_FALSE(milkButton->interactable);
    EXPECT_TRUE(crackerzButton->interactable);
    EXPECT_FALSE(milkButton->click()) << "a used order button does nothing";

    crackerzButton->click();
    EXPECT_EQ(quest->quest_, "Good now Pick the order from outside the shop");
    EXPECT_EQ(target(), order->Crackerzbox.get());
    EXPECT_TRUE(order->Crackerzbox->activeSelf());
    EXPECT_FALSE(crackerzButton->interactable);
    EXPECT_FALSE(sodaButton->interactable);
    EXPECT_FALSE(milkButton->interactable) << "no button is unlocked after crackers";
    // Milk and crackers together cost 7.22: 10.89 - 7.22 = 3.67.
    EXPECT_NEAR(balance(), 3.67f, 1e-5f);
    EXPECT_EQ(manager->Coins->text, "$ 3.67");
}

TEST_F(OrderProductsTest, TooFewCoinsForMilkOrCrackersChangeNothing) {
    struct Case {
        const char* order;
        float balance;
    };
    for (const Case& c : {Case{"Order_milk", 3.1f}, Case{"Order_crackerz", 4.1f}}) {
        SCOPED_TRACE(c.order);
        store().setFloat(prefs::kTotalCurrency, c.balance);
        // The message calls the method by name and passes the locked button by, so the order
        // method itself has to refuse a balance that is too small.
        world.sendMessage(order->object(), c.order);
        EXPECT_EQ(balance(), c.balance);
        EXPECT_FALSE(order->Sodabox2->activeSelf());
        EXPECT_FALSE(order->Crackerzbox->activeSelf());
        EXPECT_TRUE(isShown(manager->Screen_panel));
    }
}

} // namespace
