/*
 * Builds the scene that the checkpoint and mission tests share and offers helpers to add to it and
 * read it. SetUp creates the objects inside one world.build call, wires them into the manager, and
 * then steps a frame so that components have started before a test body runs. Tests then call the
 * manager or a checkpoint directly, let time pass with runSeconds, and read results through the
 * flag, collider and target helpers. The starting flags matter as much as the objects: many are
 * set opposite to what a mission step should leave, so a step that does nothing is noticed.
 */
#pragma once

#include "game/customers/CustomerParts.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/IntelligentDistanceCalculator.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <string>
#include <vector>

namespace missiontest {

using testsupport::kFrame;

// The mission side of a shop without physics: the manager with every panel, destination,
// badge, stopper and marker the mission steps touch, the mission holder and typewriter, the
// destination indicator, the player with its camera, and customers that stand at the spawn.
class MissionFixture : public testsupport::StoreFixture {
protected:
    using Customer = testsupport::CustomerParts;

    // Runs the store fixture's setup first, then builds the scene. A derived SetUp must call this
    // one before it uses any of the pointers below, which are null until then.
    void SetUp() override {
        StoreFixture::SetUp();
        world.build([&] {
            manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager->Coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
            eng::SceneObject& missionLabel = world.createObject("MissionLabel");
            label = &missionLabel.addComponent<ui::TextLabel>();
            // The typewriter sits on the same object as the label that the mission holder writes
            // to, so after a mission step the label shows the text as typed so far. Tests that
            // want the whole text must let time run or read quest_ instead.
            typewriter = &missionLabel.addComponent<MyUiTypeWritter>();
            quest = &world.createObject("Quest").addComponent<MyQuestManager>();
            quest->questTextDisplay = label;
            manager->Quest = quest;
            manager->myUiTypeWritter = typewriter;
            handler = &world.createObject("CounterCustomers").addComponent<MyCounterCustomerHandler>();
            manager->myCounterCustomerHandler = handler;

            player = &world.createObject("Player");
            // The checkpoints fire for this tag only, with its exact capitals.
            player->setTag("Player");
            playerCollider = &player->addComponent<physics::BoxCollider>();
            // The camera is a child of the player at eye height, so it follows when a test or a
            // restart moves the player.
            camera = &world.createObject("PlayerCamera", player);
            camera->setTag("MainCamera");
            camera->setLocalPosition({0, 1.6f, 0});
            camera->addComponent<eng::Camera>();

            // Hidden at first, so that a test can tell whether Destination() showed it.
            eng::SceneObject& indicatorObject = hidden("Indicator");
            indicator = &indicatorObject.addComponent<IntelligentDistanceCalculator>();
            manager->IDC = indicator;

            manager->Mission_panel = hidden("Mission_panel");
            manager->Congrats_panel = hidden("Congrats_panel");
            manager->Joystick = shown("Joystick");
            manager->Lookpad = shown("Lookpad");
            manager->Controls_panel = shown("Controls_panel");
            manager->Screen_cam = hidden("Screen_cam");
            manager->Screen_panel = hidden("Screen_panel");
            manager->Market_panel = shown("Market_panel");
            manager->Soda_setprice_panel = hidden("Soda_setprice_panel");
            manager->Milk_setprice_panel = hidden("Milk_setprice_panel");
            manager->Crackerz_setprice_panel = hidden("Crackerz_setprice_panel");
            // The closed sign is visible but its collider is off; the price confirmations are what
            // switch it on. Shopbadge_destination is the reverse, hidden with its collider on, so
            // for that one showing the object is the visible change.
            manager->Shop_closed_badge = withCollider("Shop_closed_badge", true, false);
            manager->Shop_open_badge = hidden("Shop_open_badge");
            manager->Screen_destination = withCollider("Screen_destination", true, true);
            manager->Counter_destination = withCollider("Counter_destination", false, true);
            manager->Shopbadge_destination = withCollider("Shopbadge_destination", false, true);
            manager->Cans_destination = hidden("Cans_destination");
            manager->Milks_destination = hidden("Milks_destination");
            manager->Crackerz_destination = hidden("Crackerz_destination");
            // Five badges are needed because a soda confirmation sends the player to index 4,
            // while a milk confirmation sends the player to index 0.
            for (int i = 0; i < 5; ++i)
                manager->Price_badges.push_back(withCollider("PriceBadge" + std::to_string(i), true, false));
            for (int i = 0; i < 3; ++i)
                manager->CrackerzPrice_badges.push_back(
                    withCollider("CrackerzBadge" + std::to_string(i), true, false));
            // The stoppers start as the reverse of what a shop reset leaves: there the counter
            // stopper ends up shown and both wait stoppers hidden.
            manager->Customer_counter_stopper = hidden("CounterStopper");
            manager->Customer_wait_stopper = shown("WaitStopper");
            manager->Customer_wait_stopper2 = shown("WaitStopper2");
            // Both markers lie away from the origin and from where the restart tests place the
            // player and customers, so a move to them cannot be mistaken for no move.
            manager->Player_respawn_pos = marker("PlayerRespawn", {1, 0, -3});
            manager->Spawn_pos = marker("CustomerSpawn", {-8, 0, -6});
        });
        // One frame lets the components start, before any test changes what they hold.
        world.step(kFrame);
    }

    eng::SceneObject& shown(const std::string& name) { return world.createObject(name); }
    // Creates the object and then clears its own active flag. The world keeps the object; callers
    // receive a reference to store in the manager.
    eng::SceneObject& hidden(const std::string& name) {
        eng::SceneObject& object = world.createObject(name);
        object.setActive(false);
        return object;
    }
    eng::SceneObject& marker(const std::string& name, eng::Vec3 position) {
        eng::SceneObject& object = world.createObject(name);
        object.setPosition(position);
        return object;
    }
    // The object's active flag and the collider's enabled flag are set independently, because the
    // mission steps change them separately and the tests check both.
    eng::SceneObject& withCollider(const std::string& name, bool active, bool colliderOn) {
        eng::SceneObject& object = world.createObject(name);
        object.setActive(active);
        auto& collider = object.addComponent<physics::BoxCollider>();
        collider.isTrigger = true;
        collider.setEnabled(colliderOn);
        return object;
    }

    // A customer somewhere in the shop, walking, shown.
    Customer addCustomer(const std::string& name, eng::Vec3 position) {
        Customer customer;
        world.build([&] {
            customer.object = &world.createObject(name);
            customer.object->setPosition(position);
            customer.walker = &customer.object->addComponent<MyCustomersWaypoints>();
            // With no speed the walker can count as moving while the customer stays where the test
            // put it, so positions can be compared exactly.
            customer.walker->speed = 0.0f;
            customer.controller = &customer.object->addComponent<MyCustomersController>();
            customer.animator = &customer.object->addComponent<anim::Animator>();
        });
        return customer;
    }

    // Gives false for a missing collider as well as for one that is off, so a false result alone
    // does not prove that a collider exists. The reference itself must not be empty.
    static bool colliderOn(const eng::ObjectRef& object) {
        auto* collider = object->getComponent<physics::BoxCollider>();
        return collider != nullptr && collider->enabled();
    }
    // Reads the object's own flag and ignores its parents.
    static bool isShown(const eng::ObjectRef& object) { return object->activeSelf(); }
    eng::SceneObject* target() const { return quest->currentQuestPosition.get(); }

    // Steps the world frame by frame; waits in the game advance by scaled time, so they stand
    // still while the time scale is zero.
    void runSeconds(double seconds) { testsupport::stepSeconds(world, seconds); }

    eng::World world;
    // These pointers do not own anything; the objects and components belong to the world above.
    MySuperMarketGameManager* manager = nullptr;
    MyQuestManager* quest = nullptr;
    MyUiTypeWritter* typewriter = nullptr;
    ui::TextLabel* label = nullptr;
    MyCounterCustomerHandler* handler = nullptr;
    IntelligentDistanceCalculator* indicator = nullptr;
    eng::SceneObject* player = nullptr;
    physics::BoxCollider* playerCollider = nullptr;
    eng::SceneObject* camera = nullptr;
};

} // namespace missiontest
