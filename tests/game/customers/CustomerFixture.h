/*
 * Builds a shop in which customer behaviour can be driven step by step without a physics world.
 * SetUp creates the manager, its counter handler, shelves, stoppers, templates and counter
 * positions, and links them before the first frame runs. A test then stocks shelves, adds
 * customers to the manager's waiting list, and calls touch or pickAt in place of a real collision.
 * Time advances only through world steps, so effects that take time need runSeconds or pickAt.
 * Every object belongs to the world, and the fixture keeps plain pointers to them.
 */
#pragma once

#include "game/customers/CustomerParts.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/RackHolders.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <string>
#include <vector>

namespace customertest {

using testsupport::kFrame;

// A small shop without physics: a manager with its counter handler, three stocked shelves,
// the stoppers, the counter with its positions and bag, the three templates, and customers
// that are touched to stoppers by hand.
class CustomerFixture : public testsupport::StoreFixture {
protected:
    using Customer = testsupport::CustomerParts;

    void SetUp() override {
        // The base fixture is set up first, before any shop object exists.
        StoreFixture::SetUp();
        world.build([&] {
            manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager->Coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
            handler = &world.createObject("CounterCustomers").addComponent<MyCounterCustomerHandler>();
            manager->myCounterCustomerHandler = handler;
            soda = &world.createObject("SodaShelf").addComponent<MySodaCanRackHolder>();
            milk = &world.createObject("MilkShelf").addComponent<MilkRackHolder>();
            crackerz = &world.createObject("CrackerzShelf").addComponent<MyCrackerzRackHolder>();
            manager->mySodaCanRackHolder = soda;
            manager->milkRackHolder = milk;
            manager->myCrackerzRackHolder = crackerz;

            manager->Counter_bag = hidden("CounterBag");
            manager->Customer_wait_stopper = stopper("WaitStopper", "waitstopper", {0, 0, -2});
            // Both waiting stoppers start inactive, while the counter and shelf stoppers start
            // active.
            manager->Customer_wait_stopper->setActive(false);
            manager->Customer_wait_stopper2 = stopper("WaitStopper2", "waitstopper2", {0, 0, -4});
            manager->Customer_wait_stopper2->setActive(false);
            counterStopper = &stopper("CounterStopper", "Counterstopper", {0, 0, 0});
            standingPlace = &world.createObject("StandingPlace", counterStopper);
            // Local values are relative to the counter stopper, which sits unrotated at the
            // origin, so the world position is also (0.5, 0, 0.5), turned 180 degrees about y.
            standingPlace->setLocalPosition({0.5f, 0, 0.5f});
            standingPlace->setLocalEulerAngles({0, 180, 0});
            manager->Customer_counter_stopper = *counterStopper;
            canStopper = &stopper("CanStopper", "Canstopper", {5, 0, 1});
            // Only this shelf stopper is turned; the milk and crackerz ones keep their default
            // rotation.
            canStopper->setEulerAngles({0, 90, 0});
            milkStopper = &stopper("MilkStopper", "Milkstopper", {5, 0, 3});
            crackerzStopper = &stopper("CrackerzStopper", "Crackerzstopper", {5, 0, 5});

            manager->sodacanTemplate = productTemplate("SodaTemplate", "Can");
            manager->milkTemplate = productTemplate("MilkTemplate", "Milk");
            manager->crackerzTemplate = productTemplate("CrackerzTemplate", "Crackerz");
            manager->cancounterPosition = marker("CanCounterPosition", {1, 1, 0});
            manager->milkcounterPosition = marker("MilkCounterPosition", {2, 1, 0});
            manager->crackerzcounterPosition = marker("CrackerzCounterPosition", {3, 1, 0});
        });
        world.step(kFrame);
    }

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
    eng::SceneObject& stopper(const std::string& name, const std::string& tag, eng::Vec3 position) {
        eng::SceneObject& object = marker(name, position);
        object.setTag(tag);
        // The collider is required by touch, which hands it to the customer's controller.
        object.addComponent<physics::BoxCollider>().isTrigger = true;
        return object;
    }
    eng::SceneObject& productTemplate(const std::string& name, const std::string& tag) {
        // Templates stay inactive, so they are not part of the visible shop themselves.
        eng::SceneObject& object = hidden(name);
        object.setTag(tag);
        object.addComponent<physics::BoxCollider>();
        object.addComponent<outline::Outline>();
        return object;
    }

    // A customer, walking unless told otherwise, at the end of the waiting list.
    Customer addCustomer(const std::string& name, bool walking = true) {
        Customer c;
        world.build([&] {
            c.object = &world.createObject(name);
            c.walker = &c.object->addComponent<MyCustomersWaypoints>();
            // Set in both cases, so the result does not depend on the component's own default.
            c.walker->isMoving = walking;
            c.animator = &c.object->addComponent<anim::Animator>();
            c.controller = &c.object->addComponent<MyCustomersController>();
            c.controller->Shopping_bag = world.createObject(name + "Bag", c.object);
            c.controller->Cash = world.createObject(name + "Cash", c.object);
            // The cash starts put away, while the bag is left active.
            c.controller->Cash->setActive(false);
        });
        // Comes after the build, so the manager receives a customer that already has its walker,
        // animator, controller, bag and cash.
        manager->AddCustomerToArray(*c.object);
        world.step(kFrame);
        return c;
    }

    template <class Holder> std::vector<eng::SceneObject*> stock(Holder& holder, int count) {
        std::vector<eng::SceneObject*> items;
        for (int i = 0; i < count; ++i) {
            // Items of one shelf share a name, such as "SodaShelfItem", so tell them apart by the
            // returned pointers, which are in the order they were added.
            eng::SceneObject& item = world.createObject(holder.object().name() + "Item");
            holder.AddIcecream(item);
            items.push_back(&item);
        }
        return items;
    }

    // Seeds the shared random generator so that its next take draws `count` items.
    void nextTakeDraws(int count) {
        // Tries seeds on a separate generator, leaving the shared one untouched until a match is
        // found. For a count of 3, the first seed whose opening range(2, 4) gives 3 is used, and
        // the shared generator then repeats that draw. Call this right before the take, since any
        // other draw in between would use up the value.
        for (uint32_t seed = 1; seed < 10000; ++seed) {
            eng::Random probe(seed);
            if (probe.range(2, 4) == count) {
                world.random().seed(seed);
                return;
            }
        }
        // Reached when no seed gives the count, for example one outside the range. It ends only
        // this helper, so the calling test carries on with the generator as it was.
        FAIL() << "no seed draws " << count;
    }

    static void touch(const Customer& customer, eng::SceneObject& stopperObject) {
        // Calls the handler directly, without checking distance or whether the stopper is active.
        // The object must have a box collider, because the result of the lookup is dereferenced.
        customer.controller->onTriggerEnter(*stopperObject.getComponent<physics::BoxCollider>());
    }
    // Touches a shelf stopper and lets the whole pick run out.
    void pickAt(const Customer& customer, eng::SceneObject& stopperObject) {
        touch(customer, stopperObject);
        // The trigger call returns at once, so the timed part of the pick happens during these
        // steps.
        runSeconds(4.05);
    }
    void runSeconds(double seconds) { testsupport::stepSeconds(world, seconds); }

    // Owns all objects behind the pointers below, which are null until SetUp has run.
    eng::World world;
    MySuperMarketGameManager* manager = nullptr;
    MyCounterCustomerHandler* handler = nullptr;
    MySodaCanRackHolder* soda = nullptr;
    MilkRackHolder* milk = nullptr;
    MyCrackerzRackHolder* crackerz = nullptr;
    eng::SceneObject* counterStopper = nullptr;
    eng::SceneObject* standingPlace = nullptr;
    eng::SceneObject* canStopper = nullptr;
    eng::SceneObject* milkStopper = nullptr;
    eng::SceneObject* crackerzStopper = nullptr;
};

} // namespace customertest
