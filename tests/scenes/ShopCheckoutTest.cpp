// The checkout as the shop scene builds it: every object the sale goes through is there and
// wired, the panels' buttons reach their operations, and a whole sale can be played with taps
// from the cashier's place behind the counter.
#include "ShopSceneFixture.h"

#include "game/customers/BillPanels.h"
#include "game/customers/CounterHint.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterCustomerProductTouch.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "game/interaction/MyAutoHide.h"
#include "game/stock/RackHolders.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WorldText.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::kFrame;
// Checks the wiring of the shop's register and bill panels, works the panels' value buttons, and
// plays one sale from the first scanned copy to the customer's return to the end of the queue.
// Copies and cash are tapped through the camera and the touch input, so they must be visible from
// the cashier's place; panel buttons are pressed by object name. Prices and earnings pass through
// the store as floats and are mostly checked as label text. The last test projects the bill's rows
// onto the screen and compares them with the overlay's draw list.
constexpr int kFinger = 4;
const eng::Vec3 kCashierPlace{1.2f, 0.0f, 1.8f}; // the counter checkpoint

class ShopCheckoutTest : public scenestest::ShopSceneFixture {
protected:
    void frames(int count) { testsupport::stepFrames(world, count); }
    void runSeconds(double seconds) { testsupport::stepSeconds(world, seconds); }
    // Presses the named button as a script does; says why when it did not act.
    bool press(const std::string& name) {
        eng::SceneObject* object = world.find(name);
        if (object == nullptr) {
            ADD_FAILURE() << "no " << name;
            return false;
        }
        const ui::PressResult result = ui::pressObject(*object);
        if (!result.pressed()) lastRefusal = std::string(result.reason());
        return result.pressed();
    }
    std::string lastRefusal;
    // Stocks the shelves at the prices of the tests' sums and lets the first customer of the
    // waiting list walk in; true once it stands at the counter with its copies laid down.
    bool letTheFirstCustomerIn() {
        store().setFloat(prefs::kSodaPriceValue, 1.5f);
        store().setFloat(prefs::kMilkPriceValue, 2.25f);
        store().setFloat(prefs::kCrackerzPriceValue, 4.0f);
        const auto stock = [&](auto& holder) {
            for (int i = 0; i < 6; ++i) {
                eng::SceneObject& item = world.createObject("ShelfItem", &holder.object());
                item.setLocalPosition({0.0f, 1.0f, 0.1f * static_cast<float>(i)});
                holder.AddIcecream(item);
            }
        };
        stock(*manager->mySodaCanRackHolder);
        stock(*manager->milkRackHolder);
        stock(*manager->myCrackerzRackHolder);
        for (const eng::ObjectRef& customer : manager->Customers)
            customer->setActive(true);
        manager->Customers.front()->getComponent<MyCustomersWaypoints>()->isMoving = true;
        MyCounterCustomerHandler& counter = *manager->myCounterCustomerHandler;
        return testsupport::stepUntil(
            world, [&] { return !counter.Counter_customers.empty(); }, kCustomerLimit,
            "a customer at the counter");
    }
    // Presses the soda bill's values for the change due, from the biggest value down.
    bool putTheChangeTogether(const SodaBillPanel& panel) {
        float due = 0.0f;
        if (!numfmt::parseDecimal(panel.Change_cash->text.substr(1), due)) return false;
        int cents = static_cast<int>(std::lround(numfmt::roundToCents(due) * 100.0f));
        struct Coin {
            int cents;
            const char* button;
        };
        for (const Coin& coin :
             {Coin{1000, "Bill_10"}, Coin{500, "Bill_5"}, Coin{100, "Bill_1"}, Coin{50, "Bill_50c"},
              Coin{25, "Bill_25c"}, Coin{10, "Bill_10c"}, Coin{5, "Bill_5c"}, Coin{1, "Bill_1c"}}) {
            for (; cents >= coin.cents; cents -= coin.cents)
                if (!press(coin.button)) return false;
        }
        return true;
    }
    // The copies the customer at the counter laid down.
    static std::vector<eng::ObjectRef> copiesOf(const MyCustomersController& controller) {
        std::vector<eng::ObjectRef> copies;
        for (const auto* list :
             {&controller.instantiatedCans, &controller.instantiatedMilks, &controller.instantiatedCrackerz})
            copies.insert(copies.end(), list->begin(), list->end());
        return copies;
    }
    // Looks at the object from the cashier's place and taps where it shows on the screen.
    void tapFromTheCashierPlace(const eng::SceneObject& target) {
        eng::SceneObject& player = *world.findWithTag("Player");
        eng::SceneObject& camera = *world.findWithTag("MainCamera");
        fpkit::placePlayer(player, kCashierPlace, 90.0f);
        fpkit::lookAt(player, camera, target.position());
        const eng::Vec3 screen = eng::Camera::main(world)->worldToScreenPoint(target.position());
        inputs.state().beginTouch(kFinger, {screen.x, screen.y});
        world.step(kFrame);
        inputs.state().endTouch(kFinger);
        world.step(kFrame);
    }
};

TEST_F(ShopCheckoutTest, TheRegisterStartsOnItsPlaceholders) {
    ASSERT_TRUE(manager->Dummy_single_total);
    ASSERT_TRUE(manager->Original_single_total);
    EXPECT_TRUE(manager->Dummy_single_total->object().activeInHierarchy());
    // What is shown is checked with activeInHierarchy, what is hidden with activeSelf. The second
    // is stricter: the object's own switch must be off, and a closed parent is not enough.
    EXPECT_FALSE(manager->Original_single_total->object().activeSelf());
    ASSERT_TRUE(manager->Dummytotal_bill);
    ASSERT_TRUE(manager->Original_sodacash_screen);
    EXPECT_TRUE(manager->Dummytotal_bill->activeInHierarchy());
    EXPECT_FALSE(manager->Original_sodacash_screen->activeSelf());
    ASSERT_TRUE(manager->Coins_anim);
    EXPECT_FALSE(manager->Coins_anim->activeSelf());
    EXPECT_TRUE(manager->Counter_customer_cam);
}

TEST_F(ShopCheckoutTest, BothBillPanelsAreWiredAndClosed) {
    ASSERT_TRUE(manager->Sodacan_billcurrency_panel);
    ASSERT_TRUE(manager->Milk_billcurrency_panel);
    auto* soda = manager->Sodacan_billcurrency_panel->getComponent<SodaBillPanel>();
    auto* milk = manager->Milk_billcurrency_panel->getComponent<MilkBillPanel>();
    ASSERT_NE(soda, nullptr);
    ASSERT_NE(milk, nullptr);
    EXPECT_EQ(SodaBillPanel::ins, soda);
    EXPECT_EQ(MilkBillPanel::ins, milk);
    EXPECT_FALSE(manager->Sodacan_billcurrency_panel->activeSelf());
    EXPECT_FALSE(manager->Milk_billcurrency_panel->activeSelf());
    EXPECT_TRUE(soda->mySodaPriceController);
    EXPECT_TRUE(milk->milkPriceController);
    for (BillPanel* panel : {static_cast<BillPanel*>(soda), static_cast<BillPanel*>(milk)}) {
        SCOPED_TRACE(panel->classInfo().name());
        for (const eng::ObjectRef* message :
             {&panel->Changeis_high, &panel->Enough_change, &panel->Congrats}) {
            ASSERT_TRUE(*message);
            EXPECT_FALSE((*message)->activeSelf());
            EXPECT_NE((*message)->getComponent<MyAutoHide>(), nullptr) << (*message)->name();
        }
        EXPECT_TRUE(panel->Coins_flip);
        EXPECT_TRUE(panel->Coinsflip);
        for (const char* field : {"Icecream_sold_", "Received_cash", "Change_cash", "Giving_cash"}) {
            const eng::ClassInfo::ReferenceField* info = panel->classInfo().findField(field);
            ASSERT_NE(info, nullptr) << field;
            const eng::SceneObject* sum = info->get(*panel, 0);
            ASSERT_NE(sum, nullptr) << field;
            EXPECT_TRUE(sum->name().ends_with(field)) << field << " shows " << sum->name();
        }
    }
}

TEST_F(ShopCheckoutTest, TheValueButtonsReachTheirPanel) {
    struct Panel {
        const char* prefix;
        eng::ObjectRef object;
        // The label belongs to the concrete panel class, so each entry brings its own reader. It
        // is called after every press and returns the text of that moment.
        std::function<std::string()> giving;
    };
    const Panel panels[] = {
        {"Bill_", manager->Sodacan_billcurrency_panel,
         [&] {
             return manager->Sodacan_billcurrency_panel->getComponent<SodaBillPanel>()->Giving_cash->text;
         }},
        {"Milk_bill_", manager->Milk_billcurrency_panel,
         [&] { return manager->Milk_billcurrency_panel->getComponent<MilkBillPanel>()->Giving_cash->text; }},
    };
    struct Step {
        const char* button;
        const char* giving;
    };
    // The texts are running totals: the eight values add up to 16.91. Undo takes back the last
    // one, 0.01, giving 16.90. Clear removes the 0.05 before it at once, giving 16.85, and takes
    // the rest away over time, which is why zero is only expected after the wait below.
    const Step steps[] = {{"5", "$5.00"},     {"10", "$15.00"},   {"1", "$16.00"},  {"50c", "$16.50"},
                          {"25c", "$16.75"},  {"10c", "$16.85"},  {"5c", "$16.90"}, {"1c", "$16.91"},
                          {"undo", "$16.90"}, {"clear", "$16.85"}};
    store().setFloat(prefs::kTotalCash, 1.0f);
    store().setFloat(prefs::kMilkPriceValue, 1.0f);
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.prefix);
        manager->Original_sodacash_screen->setActive(true);
        panel.object->setActive(true);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.button);
            EXPECT_TRUE(press(std::string(panel.prefix) + step.button)) << lastRefusal;
            EXPECT_EQ(panel.giving(), step.giving);
        }
        runSeconds(2.5); // the clear runs out
        EXPECT_EQ(panel.giving(), "$0.00");
        EXPECT_TRUE(press(std::string(panel.prefix) + "confirm")) << lastRefusal;
        EXPECT_TRUE(panel.object->activeSelf()); // not the change due: the panel stays open
        panel.object->setActive(false);
        EXPECT_FALSE(press(std::string(panel.prefix) + "5")); // closed with its panel
    }
}

// The mission's text stays the counter's while a customer is served; the hint line beside it
// tells each act as the sale gets to it, and the mission panel keeps off the customer's face.
TEST_F(ShopCheckoutTest, TheHintTellsTheNextActOfTheSale) {
    manager->Shopclosedto_openbadge();
    runSeconds(6.0); // typed out, its OK up
    const std::string mission = manager->Quest->quest_;
    eng::SceneObject& line = *world.find("Canvas/CounterHint/HintLine");
    const auto& hint = *line.getComponent<ui::TextLabel>();
    eng::SceneObject& panel = *manager->Mission_panel;
    ASSERT_FALSE(line.activeInHierarchy());

    eng::SceneObject& first = *manager->Customers.front();
    ASSERT_TRUE(letTheFirstCustomerIn());
    frames(1);
    EXPECT_FALSE(panel.activeInHierarchy()) << "over the customer's face";
    EXPECT_TRUE(world.find("Canvas/MissionBtn")->activeInHierarchy());
    EXPECT_TRUE(line.activeInHierarchy());
    EXPECT_EQ(hint.text, CounterHint::kScan);
    // The mission panel brought back hides the hint, and put away shows it again.
    ASSERT_TRUE(press("Canvas/MissionBtn")) << lastRefusal;
    frames(1);
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_FALSE(line.activeInHierarchy());
    ASSERT_TRUE(press("Canvas/Mission_panel/MissionOk")) << lastRefusal;
    frames(1);
    EXPECT_TRUE(line.activeInHierarchy());
    // Under the pause neither shows; after it the hint does again.
    manager->PauseFunction();
    frames(1);
    EXPECT_FALSE(line.activeInHierarchy());
    EXPECT_FALSE(panel.activeInHierarchy());
    manager->ResumeBtn();
    frames(1);
    EXPECT_TRUE(line.activeInHierarchy());
    EXPECT_FALSE(panel.activeInHierarchy());

    const std::vector<eng::ObjectRef> copies = copiesOf(*first.getComponent<MyCustomersController>());
    ASSERT_FALSE(copies.empty());
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(hint.text, CounterHint::kScan) << "before copy " << i;
        tapFromTheCashierPlace(*copies[i]);
        runSeconds(1.5);
    }
    EXPECT_EQ(hint.text, CounterHint::kCash);
    runSeconds(1.5); // the cash held out
    EXPECT_EQ(hint.text, CounterHint::kCash);
    tapFromTheCashierPlace(*world.find("Customer_payment"));
    frames(1);
    EXPECT_EQ(hint.text, CounterHint::kChange);
    EXPECT_TRUE(line.activeInHierarchy());

    ASSERT_TRUE(putTheChangeTogether(*manager->Sodacan_billcurrency_panel->getComponent<SodaBillPanel>()));
    ASSERT_TRUE(press("Bill_confirm")) << lastRefusal;
    frames(1);
    EXPECT_FALSE(line.activeInHierarchy()) << "the sale is done";
    runSeconds(2.0); // the customer walks off
    EXPECT_FALSE(line.activeInHierarchy());
    EXPECT_EQ(manager->Quest->quest_, mission);
    EXPECT_EQ(manager->Quest->questTextDisplay->text, mission);
}

// Wrong change confirmed again and again: only the newest message shows, never two at once,
// and none under the pause.
TEST_F(ShopCheckoutTest, AWrongChangeMessageReplacesTheOneBefore) {
    store().setFloat(prefs::kTotalCash, 1.0f);
    manager->Original_sodacash_screen->setActive(true);
    manager->Sodacan_billcurrency_panel->setActive(true);
    eng::SceneObject& tooHigh = *world.find("Canvas/Changeis_high");
    eng::SceneObject& tooLittle = *world.find("Canvas/Enough_change");
    constexpr int kTens = 13; // more than any change due
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(press("Bill_confirm")) << lastRefusal;
        EXPECT_TRUE(tooLittle.activeSelf());
        EXPECT_FALSE(tooHigh.activeSelf());
        for (int i = 0; i < kTens; ++i)
            ASSERT_TRUE(press("Bill_10")) << lastRefusal;
        ASSERT_TRUE(press("Bill_confirm")) << lastRefusal;
        EXPECT_TRUE(tooHigh.activeSelf());
        EXPECT_FALSE(tooLittle.activeSelf());
        frames(1);
        for (int i = 0; i < kTens; ++i)
            ASSERT_TRUE(press("Bill_undo")) << lastRefusal;
    }
    // The pause stops the time that would hide it, and its title would lie over it: it goes.
    ASSERT_TRUE(press("Bill_confirm")) << lastRefusal;
    manager->PauseFunction();
    frames(1);
    EXPECT_FALSE(tooLittle.activeSelf());
}

TEST_F(ShopCheckoutTest, EveryCounterCopyScansAndBeeps) {
    for (const eng::ObjectRef& productTemplate :
         {manager->sodacanTemplate, manager->milkTemplate, manager->crackerzTemplate}) {
        ASSERT_TRUE(productTemplate);
        SCOPED_TRACE(productTemplate->name());
        auto* touch = productTemplate->getComponent<MyCounterProductTouch>();
        ASSERT_NE(touch, nullptr);
        ASSERT_TRUE(touch->Scanner);
        // The scanner must sit on the template itself. A reference to a scanner on some other
        // object would pass the check above and fail here.
        EXPECT_EQ(&touch->Scanner->object(), productTemplate.get());
        EXPECT_TRUE(touch->Beep);
    }
}

TEST_F(ShopCheckoutTest, AWholeSalePlayedWithTapsFromBehindTheCounter) {
    store().setFloat(prefs::kTotalCurrency, 13.0f);
    eng::SceneObject& first = *manager->Customers.front();
    ASSERT_TRUE(letTheFirstCustomerIn());
    auto* controller = first.getComponent<MyCustomersController>();

    // Every copy, one after the other, as the cashier sees them. The copies of a kind lie in a
    // row along the cashier's line of sight, so the cashier waits for each to go inert before
    // the one behind it can be reached.
    const std::vector<eng::ObjectRef> copies = copiesOf(*controller);
    ASSERT_FALSE(copies.empty());
    float expected = 0.0f;
    for (const eng::ObjectRef& copy : copies) {
        SCOPED_TRACE(copy->name());
        expected += copy->compareTag("Can") ? 1.5f : copy->compareTag("Milk") ? 2.25f : 4.0f;
        tapFromTheCashierPlace(*copy);
        EXPECT_TRUE(copy->getComponent<MyCounterProductTouch>()->scanned());
        EXPECT_EQ(manager->Original_single_total->text, numfmt::twoDecimals(expected));
        runSeconds(1.5);
    }
    runSeconds(1.5);
    ASSERT_TRUE(controller->Cash->activeSelf());
    EXPECT_EQ(first.getComponent<anim::Animator>()->currentState(), "paycash");

    tapFromTheCashierPlace(*world.find("Customer_payment"));
    ASSERT_TRUE(manager->Sodacan_billcurrency_panel->activeInHierarchy());
    EXPECT_FALSE(controller->Cash->activeSelf());
    auto* panel = manager->Sodacan_billcurrency_panel->getComponent<SodaBillPanel>();
    EXPECT_EQ(panel->Icecream_sold_->text, numfmt::price(expected));

    ASSERT_TRUE(putTheChangeTogether(*panel));
    EXPECT_EQ(panel->Giving_cash->text, panel->Change_cash->text);
    EXPECT_TRUE(press("Bill_confirm")) << lastRefusal;
    EXPECT_TRUE(world.find("Congrats")->activeSelf());
    EXPECT_FALSE(manager->Sodacan_billcurrency_panel->activeSelf());
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 13.0f + expected);
    EXPECT_EQ(manager->Original_single_total->text, "$0.00");
    EXPECT_TRUE(manager->Dummytotal_bill->activeSelf());

    runSeconds(2.5);
    EXPECT_EQ(manager->Count, 1);
    EXPECT_EQ(manager->Customers.back().get(), &first);
    EXPECT_FALSE(world.find("Congrats")->activeSelf()); // the message went by itself
}

// When the cashier takes the cash, the bill's rows show on the screen clear of everything the
// overlay draws: the mission panel that still tells to serve the customers (its OK up), the
// coins, the pause and "Show way" buttons, the value pad, under a top banner; on a desktop's
// window and on a phone held sideways (844 x 390 CSS pixels), where the screen is drawn larger.
class ShopCheckoutOnScreens : public ShopCheckoutTest, public ::testing::WithParamInterface<eng::Vec2> {};

TEST_P(ShopCheckoutOnScreens, TheBillsRowsReadClearOfTheOverlayWhereTheCashIsTaken) {
    world.setScreenSize(GetParam());
    const float kTopBanner = GetParam().y < 720.0f ? 73.0f : 90.0f; // as the ads size one
    world.setSafeMargins({0.0f, 0.0f, 0.0f, kTopBanner});
    world.find("Canvas/StartMission")->setActive(false); // pressed at the first job, long before a sale
    manager->Shopclosedto_openbadge();
    runSeconds(6.0); // typed out, its OK shown
    ASSERT_TRUE(manager->Mission_panel->activeInHierarchy());
    ASSERT_TRUE(world.find("Canvas/Mission_panel/MissionOk")->activeInHierarchy());
    manager->Dummytotal_bill->setActive(false);
    manager->Original_sodacash_screen->setActive(true);
    manager->Sodacan_billcurrency_panel->setActive(true);
    world.step(kFrame);

    std::vector<ui::DrawItem> drawn;
    ui::collectDrawList(world, drawn);
    const auto draws = [](const ui::Widget& widget) {
        if (const auto* image = dynamic_cast<const ui::Image*>(&widget)) return image->color.a > 0.0f;
        if (const auto* label = dynamic_cast<const ui::TextLabel*>(&widget)) return !label->text.empty();
        return false;
    };
    const eng::SceneObject& bill = *manager->Sodacan_billcurrency_panel;
    const eng::Vec3 up = bill.rotation() * eng::kUp;
    const eng::SceneObject& cash = *world.find("Customer_payment");
    eng::SceneObject& player = *world.findWithTag("Player");
    eng::SceneObject& camera = *world.findWithTag("MainCamera");
    const eng::Vec2 screen = world.screenSize();
    for (float dx : {-0.3f, 0.0f, 0.25f}) {
        for (float dz : {-0.3f, 0.0f, 0.3f}) {
            const eng::Vec3 feet = kCashierPlace + eng::Vec3{dx, 0.0f, dz};
            SCOPED_TRACE("from x " + std::to_string(feet.x) + " z " + std::to_string(feet.z));
            fpkit::placePlayer(player, feet, 90.0f);
            fpkit::lookAt(player, camera, cash.position());
            const eng::Camera& view = *eng::Camera::main(world);
            for (const char* row : {"Icecream_sold_", "Received_cash", "Change_cash", "Giving_cash"}) {
                SCOPED_TRACE(row);
                // From the caption's start to the value's end, a character high.
                const auto& value = *bill.findChild(row)->getComponent<ui::WorldText>();
                const auto& caption = *bill.findChild(std::string(row) + "_caption");
                ui::Rect shown{{1e9f, 1e9f}, {-1e9f, -1e9f}};
                for (const eng::Vec3 end : {caption.position(), value.object().position()}) {
                    for (float side : {-0.5f, 0.5f}) {
                        const eng::Vec3 p = view.worldToScreenPoint(end + up * (side * value.characterSize));
                        ASSERT_GT(p.z, 0.0f) << "behind the camera";
                        shown.min = glm::min(shown.min, eng::Vec2{p.x, p.y});
                        shown.max = glm::max(shown.max, eng::Vec2{p.x, p.y});
                    }
                }
                EXPECT_GE(shown.min.x, 0.0f);
                EXPECT_LE(shown.max.x, screen.x);
                EXPECT_GE(shown.min.y, 0.0f);
                EXPECT_LE(shown.max.y, screen.y - kTopBanner) << "under the banner";
                for (const ui::DrawItem& item : drawn) {
                    if (!draws(*item.widget)) continue;
                    const ui::Rect& r = item.rect;
                    const bool over = r.min.x < shown.max.x && shown.min.x < r.max.x &&
                                      r.min.y < shown.max.y && shown.min.y < r.max.y;
                    EXPECT_FALSE(over) << item.widget->object().name() << " covers it";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopCheckoutOnScreens,
                         ::testing::Values(eng::Vec2{1280.0f, 720.0f}, eng::Vec2{1055.0f, 487.5f}));

} // namespace
