// The shop scene as the game builds it, played by a first-time player from the start through
// ordering, stocking (the milk box first), pricing and opening the shop: every step through
// the scene's own controls, checkpoints, taps and the carrying kit.
#include "ShopSceneFixture.h"

#include "game/flow/IntelligentDistanceCalculator.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/BoxPlacings.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using testsupport::kFrame;
// The scene's boxes and shelves: items in a box, trays on a shelf (eight slots each).
constexpr int kItemsPerBox = 24;
constexpr int kTrays = 3;
constexpr float kStride = 0.25f; // metres per frame while walking
// Close to the shelf front, past the customers' stoppers in the aisle, which take rays.
constexpr float kAtTheShelf = -3.75f;

constexpr const char* kFirstMission = "Welcome to your new supermarket! Press Start to get your first job";
constexpr const char* kPickTheOrder = "Good now Pick the order from outside the shop";
constexpr const char* kPlace = "Now you have to place the products";
constexpr const char* kDropTheBox = "Drop the empty box into trash box";
constexpr const char* kPickTheNextBox = "Now you have to pick the products box from outside the shop";

class ShopFirstRunTest : public scenestest::ShopSceneFixture {
protected:
    void SetUp() override {
        ShopSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        quest = MyQuestManager::ins;
        ASSERT_NE(quest, nullptr);
        player = world.findWithTag("Player");
        camera = world.findWithTag("MainCamera");
        carrier = player->getComponent<fpkit::Carrier>();
        ASSERT_NE(carrier, nullptr);
    }

    eng::SceneObject& object(const std::string& path) {
        eng::SceneObject* found = world.find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Presses a control of the scene; false when it is hidden or not usable.
    bool press(const std::string& path) {
        auto* control = object(path).getComponent<ui::Button>();
        const bool ran = control != nullptr && control->click();
        world.step(kFrame);
        return ran;
    }
    // Walks in a straight line, one stride a frame, so that every volume on the way is met.
    void walkTo(eng::Vec3 destination) {
        eng::Vec3 at = player->position();
        while (glm::distance(at, destination) > 1e-4f) {
            const eng::Vec3 step = destination - at;
            const float length = glm::length(step);
            at += length > kStride ? step * (kStride / length) : step;
            player->setPosition(at);
            world.step(kFrame);
        }
        world.step(kFrame);
    }
    void face(const eng::SceneObject& target) {
        fpkit::lookAt(*player, *camera, target.position());
        world.step(kFrame);
    }
    void faceLevel(eng::Vec3 point) {
        fpkit::lookAt(*player, *camera, {point.x, camera->position().y, point.z});
        world.step(kFrame);
    }
    // A tap in the middle of the screen, where the player looks.
    void tapWhereLooking() {
        inputs.state().pressPointer(world.screenSize() * 0.5f);
        world.step(kFrame);
        inputs.state().releasePointer();
        world.step(kFrame);
    }
    void settle(double seconds) { testsupport::stepSeconds(world, seconds); }
    const std::string& mission() const { return quest->quest_; }
    eng::SceneObject* target() const { return quest->currentQuestPosition.get(); }
    float coins() { return store().getFloat(prefs::kTotalCurrency); }
    static bool shown(const eng::ObjectRef& o) { return o && o->activeInHierarchy(); }
    static bool colliderOn(const eng::ObjectRef& o) {
        auto* collider = o->getComponent<physics::BoxCollider>();
        return collider != nullptr && collider->isActiveAndEnabled();
    }

    // Picks up the box: walks up to it, looks at it, presses the pick button.
    void pickUp(const eng::ObjectRef& box) {
        const eng::Vec3 at = box->position();
        walkTo({at.x, 0.0f, at.z + 1.4f});
        face(*box);
        ASSERT_EQ(carrier->highlighted(), box->getComponent<fpkit::Interactable>())
            << "looked at within reach";
        EXPECT_TRUE(shown(object("Canvas/PickPanel"))) << "its pick panel shows";
        ASSERT_TRUE(press("Canvas/PickPanel/PickUp"));
        ASSERT_EQ(camera->child(0)->child(0), box.get()) << "it hangs under the camera";
    }
    // Empties the held box onto the trays of its shelf, one press of the place control each,
    // aiming at the second tray once the first is full.
    void stock(ShelfPlacement& placing, const std::string& shelf, const std::string& kind,
               const std::string& prompt) {
        walkTo({-3.0f, 0.0f, object(shelf).position().z});
        int presses = 0;
        for (int tray = 1; tray <= kTrays && !placing.completed(); ++tray) {
            face(object(fmt::format("{}/{}Tray{}", shelf, kind, tray)));
            while (!placing.completed() && !shown(object("Canvas/TrayFull")) && presses < 2 * kItemsPerBox) {
                ASSERT_TRUE(shown(object(prompt))) << "the place prompt shows while a tray is aimed at";
                press(prompt);
                ++presses;
                EXPECT_EQ(mission(), placing.completed() ? kDropTheBox : kPlace);
            }
            object("Canvas/TrayFull").setActive(false);
        }
        world.step(kFrame);
        EXPECT_TRUE(placing.completed());
        EXPECT_EQ(presses, kItemsPerBox + kTrays - 1) << "one press an item, and one on each full tray";
    }
    // Carries the held box into the trash box.
    void throwAway() {
        eng::SceneObject& trash = object("Shop/Trashbox");
        const eng::Vec3 at = trash.position();
        walkTo({at.x - 2.5f, 0.0f, at.z});
        faceLevel(at);
        walkTo({at.x - 0.4f, 0.0f, at.z});
    }

    MyQuestManager* quest = nullptr;
    eng::SceneObject* player = nullptr;
    eng::SceneObject* camera = nullptr;
    fpkit::Carrier* carrier = nullptr;
};

TEST_F(ShopFirstRunTest, AFirstTimePlayerOrdersStocksPricesAndOpensTheShop) {
    // 1. The scene starts: the welcome text, the laptop as the target, the seeded coins.
    EXPECT_EQ(mission(), kFirstMission);
    EXPECT_EQ(target(), manager->Screen_destination.get());
    EXPECT_EQ(coins(), 13.0f);
    settle(5.0);
    EXPECT_EQ(manager->Quest->questTextDisplay->text, kFirstMission);

    // 2. The start control hands out the first job and shows the way to the laptop.
    ASSERT_TRUE(press("Canvas/StartMission"));
    EXPECT_EQ(mission(), "Order one type of Fridge Item");
    EXPECT_EQ(target(), manager->Screen_destination.get());
    EXPECT_TRUE(shown(manager->IDC->object()));
    EXPECT_EQ(manager->IDC->targetDestination.get(), manager->Screen_destination.get());
    EXPECT_FALSE(shown(object("Canvas/StartMission")));

    // 3. The laptop checkpoint opens the laptop view.
    manager->Count = 2;
    walkTo(manager->Screen_destination->position());
    EXPECT_EQ(mission(), "Order one box of Sodacan");
    EXPECT_EQ(target(), manager->Screen_destination.get());
    EXPECT_TRUE(shown(manager->Screen_cam));
    EXPECT_TRUE(shown(manager->Screen_panel));
    EXPECT_TRUE(shown(manager->Market_panel));
    ASSERT_TRUE(manager->Controls_panel);
    EXPECT_FALSE(shown(manager->Controls_panel));
    EXPECT_EQ(manager->Count, 0);
    settle(0.5);
    EXPECT_FALSE(shown(manager->Screen_destination)) << "the checkpoint closed";

    // 4. The soda order.
    EXPECT_FALSE(press("Canvas/Screen_panel/Market_panel/Order_milk")) << "milk is not unlocked yet";
    ASSERT_TRUE(press("Canvas/Screen_panel/Market_panel/Order_sodacan"));
    EXPECT_EQ(mission(), "Good now Order one milk box");
    EXPECT_EQ(target(), manager->Screen_destination.get());
    EXPECT_NEAR(coins(), 10.89f, 1e-5f);
    EXPECT_EQ(manager->Coins->text, "$ 10.89");
    EXPECT_TRUE(shown(object("Outside/Boxes/Sodabox")));
    EXPECT_TRUE(shown(manager->Screen_panel));

    // 5. The milk order closes the laptop view and points at the milk box.
    ASSERT_TRUE(press("Canvas/Screen_panel/Market_panel/Order_milk"));
    eng::ObjectRef milkBox = object("Outside/Boxes/Sodabox2");
    eng::ObjectRef sodaBox = object("Outside/Boxes/Sodabox");
    EXPECT_EQ(mission(), kPickTheOrder);
    EXPECT_EQ(target(), milkBox.get());
    EXPECT_NEAR(coins(), 7.78f, 1e-5f);
    EXPECT_TRUE(shown(milkBox));
    EXPECT_FALSE(shown(manager->Screen_cam));
    EXPECT_FALSE(shown(manager->Screen_panel));
    EXPECT_TRUE(shown(manager->Controls_panel));

    settle(1.0);
    EXPECT_NEAR(milkBox->position().y, 0.25f, 0.02f) << "the box waits on its pallet";

    // 6. to 8. The milk box first: picked up, emptied onto the milk trays, thrown away.
    pickUp(milkBox);
    EXPECT_EQ(mission(), kPlace);
    EXPECT_EQ(target(), milkBox.get());
    auto* milk = milkBox->getComponent<MilkboxPlacing>();
    stock(*milk, "Shop/Shelves/MilkShelf", "Milk", "Canvas/PlaceMilk");
    EXPECT_EQ(mission(), kDropTheBox);
    EXPECT_EQ(target(), world.find("Shop/Trashbox"));
    EXPECT_EQ(store().getString(prefs::kPro_), "milkbox");
    EXPECT_EQ(store().getString(prefs::kPro), "");
    EXPECT_EQ(manager->milkRackHolder->MilkRacks.size(), static_cast<size_t>(kItemsPerBox));
    EXPECT_TRUE(shown(object("Shop/Trashbox/TrashIndicator")));

    throwAway();
    EXPECT_FALSE(milkBox) << "the first empty box is gone";
    EXPECT_EQ(mission(), kPickTheNextBox);
    EXPECT_FALSE(shown(manager->Congrats_panel));
    EXPECT_FALSE(shown(object("Shop/Trashbox/TrashIndicator")));
    EXPECT_EQ(carrier->carried(), nullptr);

    // Then the soda box the same way; its drop is step 9.
    pickUp(sodaBox);
    EXPECT_EQ(mission(), kPlace);
    auto* soda = sodaBox->getComponent<MySodaCanPlacing>();
    stock(*soda, "Shop/Shelves/SodaShelf", "Soda", "Canvas/PlaceSoda");
    EXPECT_EQ(mission(), kDropTheBox);
    EXPECT_EQ(store().getString(prefs::kPro), "sodacanbox");
    EXPECT_EQ(manager->mySodaCanRackHolder->SodacanRacks.size(), static_cast<size_t>(kItemsPerBox));

    // 9. The second drop ends the soda and milk stocking.
    eng::CapturingLogSink log;
    throwAway();
    EXPECT_TRUE(shown(manager->Congrats_panel));
    EXPECT_EQ(mission(), kDropTheBox) << "the text stays";
    EXPECT_EQ(target(), manager->Price_badges[0].get());
    for (const eng::ObjectRef& badge : manager->Price_badges)
        EXPECT_TRUE(colliderOn(badge));
    EXPECT_TRUE(shown(manager->Cans_destination));
    EXPECT_TRUE(shown(manager->Milks_destination));
    EXPECT_TRUE(log.contains("complete"));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    settle(0.3);
    EXPECT_FALSE(sodaBox);

    // 10. The congratulations control: stage 0 asks for the prices.
    ASSERT_TRUE(press("Canvas/Congrats_panel/Continue"));
    EXPECT_EQ(mission(), "Now you have to set the products price");
    EXPECT_EQ(target(), manager->Price_badges[0].get());
    EXPECT_FALSE(shown(manager->Congrats_panel));

    // 11. A tap on the soda badge the player looks at opens the soda price panel.
    eng::SceneObject& sodaBadge = *manager->Price_badges[0];
    walkTo({kAtTheShelf, 0.0f, sodaBadge.position().z});
    face(sodaBadge);
    tapWhereLooking();
    EXPECT_TRUE(shown(manager->Soda_setprice_panel));
    ASSERT_TRUE(manager->Joystick);
    EXPECT_FALSE(shown(manager->Joystick));
    EXPECT_EQ(mission(), "Now you have to set the products price");

    // 12. The first confirmation sends the player to the milk badge.
    ASSERT_TRUE(press("Canvas/PriceSetting/Soda_setprice_panel/Done"));
    EXPECT_FALSE(shown(manager->Soda_setprice_panel));
    EXPECT_EQ(mission(), "Now you have to set the other products price also");
    EXPECT_EQ(target(), manager->Price_badges[4].get());
    EXPECT_EQ(manager->Tap_counter, 1);

    // 13. The milk price, confirmed second, sends the player to the shop sign.
    eng::SceneObject& milkBadge = *manager->Price_badges[4];
    walkTo({kAtTheShelf, 0.0f, milkBadge.position().z});
    face(milkBadge);
    tapWhereLooking();
    ASSERT_TRUE(shown(manager->Milk_setprice_panel));
    ASSERT_TRUE(press("Canvas/PriceSetting/Milk_setprice_panel/Done"));
    EXPECT_EQ(mission(), "Now go outside the shop and change badge closed into open for the customers");
    EXPECT_EQ(target(), manager->Shop_closed_badge.get());
    EXPECT_TRUE(colliderOn(manager->Shop_closed_badge));
    EXPECT_TRUE(shown(manager->Shopbadge_destination));
    EXPECT_EQ(store().getFloat(prefs::kSodaPriceValue), 2.11f);
    EXPECT_EQ(store().getFloat(prefs::kMilkPriceValue), 3.11f);

    // 14. A tap on the closed sign opens the shop and sends the player to the counter.
    walkTo({0.0f, 0.0f, -2.6f});
    face(*manager->Shop_closed_badge);
    tapWhereLooking();
    EXPECT_FALSE(shown(manager->Shop_closed_badge));
    EXPECT_TRUE(shown(manager->Shop_open_badge));
    EXPECT_TRUE(shown(manager->Counter_destination));
    EXPECT_EQ(mission(), "Now go to the shop counter and wait for the customers");
    EXPECT_EQ(target(), manager->Counter_destination.get());
}

} // namespace
