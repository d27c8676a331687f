/*
 * Runs the price panels through their sliders and buttons and checks that slider, labels, shelf
 * badges and stored price agree after each change. A panel is built hidden, wired by the test and
 * then activated, because the controller sets itself up on first activation. From there a changed
 * slider value is snapped to a cent, written back to the slider, shown and saved without waiting
 * for a frame. The last test covers the step before that: a tap message on a badge opening the
 * matching panel through the game manager.
 */
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/MySodaPriceSet.h"
#include "game/stock/PriceControllers.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::kFrame;

// One price panel: slider, plus and minus, the three labels, and the kind's badges; the
// controller is built hidden and shown by each test.
template <class Controller> class PricePanel {
public:
    // Fills in the parts whose field names the controllers share. Slider, buttons and badges are
    // named differently from one controller to the next, so the test assigns those itself before
    // showing the panel.
    PricePanel(eng::World& world, int badgeCount) {
        world.build([&] {
            panel = &world.createObject("PricePanel");
            panel->setActive(false);
            controller = &panel->addComponent<Controller>();
            slider = &world.createObject("Slider", panel).template addComponent<ui::Slider>();
            plus = &world.createObject("Plus", panel).template addComponent<ui::Button>();
            minus = &world.createObject("Minus", panel).template addComponent<ui::Button>();
            controller->costText = &label(world, "Cost");
            controller->profitText = &label(world, "Profit");
            controller->priceText = &label(world, "Price");
            for (int i = 0; i < badgeCount; ++i)
                badges.push_back(&world.createObject("Badge").template addComponent<ui::WorldText>());
        });
    }
    ui::TextLabel& label(eng::World& world, const char* name) {
        return world.createObject(name, panel).template addComponent<ui::TextLabel>();
    }

    eng::SceneObject* panel = nullptr;
    Controller* controller = nullptr;
    ui::Slider* slider = nullptr;
    ui::Button* plus = nullptr;
    ui::Button* minus = nullptr;
    std::vector<ui::WorldText*> badges;
};

class SodaPriceTest : public testsupport::StoreFixture {
protected:
    // The panel is still inactive here, so the controller finds these fields filled when open()
    // activates it.
    void SetUp() override {
        StoreFixture::SetUp();
        soda = std::make_unique<PricePanel<MySodaPriceController>>(world, 3);
        MySodaPriceController& c = *soda->controller;
        c.Sodapricebadge1_price = soda->badges[0];
        c.Sodapricebadge2_price = soda->badges[1];
        c.Sodapricebadge3_price = soda->badges[2];
        c.priceSlider_ = soda->slider;
        c.plusButton_ = soda->plus;
        c.minusButton_ = soda->minus;
    }
    void open() {
        soda->panel->setActive(true);
        world.step(kFrame);
    }
    float stored() { return store().getFloat(prefs::kSodaPriceValue); }
    // Expects the same price on the three badges and on the panel. The cost stays at $2.11
    // whatever the price, and profit is price minus cost, with the minus sign after the dollar
    // sign.
    void expectShown(const std::string& price, const std::string& profit) {
        for (ui::WorldText* badge : soda->badges)
            EXPECT_EQ(badge->text, price);
        EXPECT_EQ(soda->controller->priceText->text, price);
        EXPECT_EQ(soda->controller->profitText->text, profit);
        EXPECT_EQ(soda->controller->costText->text, "$2.11");
    }

    eng::World world;
    std::unique_ptr<PricePanel<MySodaPriceController>> soda;
};

TEST_F(SodaPriceTest, FirstActivationShowsTheCostAndSavesItAsThePrice) {
    store().setFloat(prefs::kSodaPriceValue, 5.5f);
    // The static pointer is already set while the panel is hidden, so it does not depend on the
    // first activation.
    EXPECT_EQ(MySodaPriceController::ins, soda->controller);
    open();
    EXPECT_EQ(soda->slider->minValue(), 0.01f);
    EXPECT_EQ(soda->slider->maxValue(), 10.0f);
    EXPECT_EQ(soda->slider->value(), 2.11f);
    // Whole-number mode would make prices in cents impossible.
    EXPECT_FALSE(soda->slider->wholeNumbers());
    expectShown("$2.11", "$0.00");
    EXPECT_EQ(stored(), 2.11f) << "a price saved by an earlier run is replaced";

    // Hidden and shown again within the scene: no second set-up.
    soda->slider->setValue(4.0f);
    soda->panel->setActive(false);
    soda->panel->setActive(true);
    world.step(kFrame);
    // A repeated set-up would put the slider back to 2.11 and register the click handler twice,
    // making one click move the price by two cents.
    EXPECT_EQ(soda->slider->value(), 4.0f);
    EXPECT_EQ(soda->plus->onClick.listenerCount(), 1u);
}

TEST_F(SodaPriceTest, DraggedValuesSnapToWholeCentsWithHalvesToEven) {
    open();
    struct Case {
        float dragged;
        float snapped;
        const char* shown;
        const char* profit;
    };
    // For example 3.456 / 0.01 is 345.6, which rounds to 346 cents, $3.46, with a profit of 3.46 -
    // 2.11 = $1.35. 9.999 rounds up to the maximum, and 0.014 gives 1 cent, the minimum.
    for (const Case& c : {Case{3.456f, 3.46f, "$3.46", "$1.35"}, Case{1.0f, 1.0f, "$1.00", "$-1.11"},
                          Case{0.014f, 0.01f, "$0.01", "$-2.10"}, Case{9.999f, 10.0f, "$10.00", "$7.89"},
                          Case{7.123f, 7.12f, "$7.12", "$5.01"}}) {
        SCOPED_TRACE(c.dragged);
        soda->slider->setValue(c.dragged);
        // Repeats the snapping in the same float arithmetic so that the result can be compared
        // exactly; std::nearbyint takes halves to even in the default rounding mode. The decimal
        // value gets a tolerance, since 346 * 0.01f need not equal 3.46f bit for bit.
        const float expected = std::nearbyint(c.dragged / 0.01f) * 0.01f;
        EXPECT_EQ(soda->slider->value(), expected);
        EXPECT_NEAR(soda->slider->value(), c.snapped, 1e-6f);
        EXPECT_EQ(stored(), expected);
        expectShown(c.shown, c.profit);
    }
}

// Values whose quotient by the step is exactly k + 0.5 in single precision.
TEST_F(SodaPriceTest, AnExactHalfStepGoesToTheEvenCent) {
    open();
    struct Case {
        float dragged;
        float steps;
        const char* shown;
    };
    // The quotients are 2.5, 1.5, 3.5 and 4.5, which go to 2, 2, 4 and 4. Rounding halves up would
    // give 3 for the first and 5 for the last.
    for (const Case& c : {Case{0.0249999985f, 2.0f, "$0.02"}, Case{0.0149999997f, 2.0f, "$0.02"},
                          Case{0.0350000001f, 4.0f, "$0.04"}, Case{0.0449999981f, 4.0f, "$0.04"}}) {
        SCOPED_TRACE(c.dragged);
        // Guards the test data: if the division did not give an exact half, the case would pass or
        // fail without testing a tie.
        ASSERT_EQ(std::fmod(c.dragged / 0.01f, 1.0f), 0.5f);
        soda->slider->setValue(c.dragged);
        EXPECT_EQ(soda->slider->value(), c.steps * 0.01f);
        EXPECT_EQ(soda->controller->priceText->text, c.shown);
    }
}

TEST_F(SodaPriceTest, PlusAndMinusStepByACentAndStopAtTheBounds) {
    eng::CapturingLogSink log;
    open();
    soda->plus->click();
    EXPECT_NEAR(stored(), 2.12f, 1e-6f);
    expectShown("$2.12", "$0.01");
    EXPECT_TRUE(log.contains("can+++"));
    // Two steps down from 2.12 pass the cost and end at 2.10, one cent of loss.
    soda->minus->click();
    soda->minus->click();
    expectShown("$2.10", "$-0.01");
    EXPECT_TRUE(log.contains("can---"));

    soda->slider->setValue(10.0f);
    // A click at a bound changes nothing: slider, stored price and labels keep the value. The
    // lower bound is one cent, so a price of zero cannot be reached with minus.
    soda->plus->click();
    EXPECT_EQ(soda->slider->value(), 10.0f);
    EXPECT_EQ(stored(), 10.0f);
    expectShown("$10.00", "$7.89");

    soda->slider->setValue(0.01f);
    soda->minus->click();
    EXPECT_EQ(soda->slider->value(), 0.01f);
    EXPECT_EQ(stored(), 0.01f);
    expectShown("$0.01", "$-2.10");
}

using PriceKindsTest = testsupport::StoreFixture;

TEST_F(PriceKindsTest, EachKindHasItsCostKeyAndBadges) {
    eng::World world;
    PricePanel<MilkPriceController> milk(world, 2);
    milk.controller->Milkpricebadge1_price = milk.badges[0];
    milk.controller->Milkpricebadge2_price = milk.badges[1];
    milk.controller->priceSlider = milk.slider;
    milk.controller->plusButton = milk.plus;
    milk.controller->minusButton = milk.minus;
    PricePanel<CrackerzPriceController> crackerz(world, 3);
    crackerz.controller->Crackerzpricebadge1_price = crackerz.badges[0];
    crackerz.controller->Crackerzpricebadge2_price = crackerz.badges[1];
    crackerz.controller->Crackerzpricebadge3_price = crackerz.badges[2];
    crackerz.controller->priceSlider = crackerz.slider;
    crackerz.controller->plusButton = crackerz.plus;
    crackerz.controller->minusButton = crackerz.minus;
    ui::WorldText& notMilk = world.createObject("SodaBadge").addComponent<ui::WorldText>();

    // Installed before the panels are shown, so log lines from their set-up would be caught as
    // well as those from clicks.
    eng::CapturingLogSink log;
    // Both panels are active together, which shows that the two controllers keep separate keys,
    // costs and badges.
    milk.panel->setActive(true);
    crackerz.panel->setActive(true);
    world.step(kFrame);
    EXPECT_EQ(store().getFloat(prefs::kMilkPriceValue), 3.11f);
    EXPECT_EQ(store().getFloat(prefs::kCrackerzPriceValue), 4.11f);
    EXPECT_EQ(milk.controller->costText->text, "$3.11");
    EXPECT_EQ(crackerz.controller->costText->text, "$4.11");

    milk.plus->click();
    EXPECT_EQ(milk.badges[0]->text, "$3.12");
    EXPECT_EQ(milk.badges[1]->text, "$3.12");
    EXPECT_EQ(notMilk.text, "") << "only the kind's two badges";
    crackerz.minus->click();
    for (ui::WorldText* badge : crackerz.badges)
        EXPECT_EQ(badge->text, "$4.10");
    EXPECT_EQ(crackerz.controller->profitText->text, "$-0.01");
    EXPECT_TRUE(log.lines.empty()) << "only the soda buttons log";
}

// The router on the badges and the sign sends each tap to the manager the scene gave it.
class RouterTest : public testsupport::StoreFixture {};

TEST_F(RouterTest, EachTapMessageReachesItsManagerOperation) {
    eng::World world;
    MySuperMarketGameManager* manager = nullptr;
    MySodaPriceSet* router = nullptr;
    world.build([&] {
        manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
        manager->Coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
        // Loops over the addresses of the manager's fields so that the new objects are assigned to
        // the manager itself. These four start hidden, and each is what one of the messages below
        // should reveal.
        for (auto* field : {&manager->Soda_setprice_panel, &manager->Milk_setprice_panel,
                            &manager->Crackerz_setprice_panel, &manager->Shop_open_badge}) {
            *field = world.createObject("Panel");
            (*field)->setActive(false);
        }
        // Left visible, so that the final check can see it disappear when the open badge takes its
        // place.
        manager->Shop_closed_badge = world.createObject("ClosedSign");
        manager->Counter_destination = world.createObject("Counter");
        manager->Counter_destination->setActive(false);
        router = &world.createObject("Badge").addComponent<MySodaPriceSet>();
        router->mySuperMarketGameManager = manager;
    });
    world.step(kFrame);
    EXPECT_EQ(MySodaPriceSet::ins, router);
    struct Case {
        const char* message;
        eng::ObjectRef shown;
    };
    // Messages are matched by name, so the uneven capitals (PriceBadge but Milkbadge) are part of
    // the contract. The shop message comes last and is the one that also hides the closed sign.
    for (const Case& c : {Case{"OnSodaPriceBadgeTouched", manager->Soda_setprice_panel},
                          Case{"OnMilkbadgeTouched", manager->Milk_setprice_panel},
                          Case{"OnCrackerzbadgeTouched", manager->Crackerz_setprice_panel},
                          Case{"OnShopClosedbadgeTouched", manager->Shop_open_badge}}) {
        SCOPED_TRACE(c.message);
        EXPECT_TRUE(world.sendMessage(router->object(), c.message));
        EXPECT_TRUE(c.shown->activeSelf());
    }
    EXPECT_FALSE(manager->Shop_closed_badge->activeSelf());
}

} // namespace
