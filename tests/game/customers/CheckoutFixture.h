#pragma once

#include "game/customers/BillPanels.h"
#include "game/customers/CustomerParts.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterCustomerProductTouch.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace checkouttest {

using testsupport::kFrame;
inline constexpr int kFinger = 3;

// A counter seen by a camera at the origin looking along +z: the manager with its register,
// screens, stoppers and sign, the counter handler, the soda bill panel on the payment screen
// with its messages, the payment object, and a template of a counter copy that scans.
// Customers and copies are added per test.
class CheckoutFixture : public testsupport::StoreFixture {
protected:
    using Customer = testsupport::CustomerParts;

    void SetUp() override {
        StoreFixture::SetUp();
        world.setService<audio::AudioBackend>(&sound);
        world.build([&] {
            eng::SceneObject& cameraObject = world.createObject("PlayerCamera");
            cameraObject.setTag("MainCamera");
            cameraObject.addComponent<eng::Camera>();

            manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager->Coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
            handler = &world.createObject("CounterCustomers").addComponent<MyCounterCustomerHandler>();
            manager->myCounterCustomerHandler = handler;
            manager->Coins_anim = hidden("CoinsAnim");
            manager->Counter_bag = world.createObject("CounterBag");
            manager->Customer_wait_stopper = world.createObject("WaitStopper");
            manager->Customer_wait_stopper2 = world.createObject("WaitStopper2");
            manager->Customer_counter_stopper = hidden("CounterStopper");
            manager->Congrats_panel = hidden("CongratsPanel");
            manager->Shop_closed_badge = hidden("ShopClosed");
            manager->Shop_open_badge = world.createObject("ShopOpen");

            manager->Dummy_single_total = &world.createObject("DummyTotal").addComponent<ui::WorldText>();
            liveTotal = &hidden("LiveTotal").addComponent<ui::WorldText>();
            manager->Original_single_total = liveTotal;
            manager->Dummytotal_bill = world.createObject("DummyBill");
            paymentScreen = &hidden("PaymentScreen");
            manager->Original_sodacash_screen = *paymentScreen;

            buildSodaPanel();

            payment = &world.createObject("Payment");
            payment->setPosition({0.0f, -2.0f, 6.0f});
            payment->addComponent<physics::BoxCollider>();
            payment->addComponent<MyCounterCustomerProductTouch>();

            copyTemplate = &hidden("CopyTemplate");
            copyTemplate->addComponent<physics::BoxCollider>();
            copyTemplate->addComponent<outline::Outline>();
            copyTemplate->addComponent<anim::Animator>().setEnabled(false);
            auto& scanner = copyTemplate->addComponent<audio::AudioSource>();
            auto& touch = copyTemplate->addComponent<MyCounterProductTouch>();
            touch.Scanner = &scanner;
            touch.Beep = audio::AudioClip::make("beep", 0.3f);
        });
        world.step(kFrame);
    }

    void buildSodaPanel() {
        panelObject = &hidden("SodaPanel", paymentScreen);
        panel = &panelObject->addComponent<SodaBillPanel>();
        panel->Icecream_sold_ = &world.createObject("AmountToPay", panelObject).addComponent<ui::WorldText>();
        panel->Received_cash = &world.createObject("ReceivedCash", panelObject).addComponent<ui::WorldText>();
        panel->Change_cash = &world.createObject("ChangeDue", panelObject).addComponent<ui::WorldText>();
        panel->Giving_cash = &world.createObject("GivingCash", panelObject).addComponent<ui::WorldText>();
        panel->Changeis_high = hidden("TooMuch");
        panel->Enough_change = hidden("TooLittle");
        panel->Congrats = hidden("RightChange");
        panel->Coins_flip = &panelObject->addComponent<audio::AudioSource>();
        panel->Coinsflip = audio::AudioClip::make("coins", 0.5f);
        manager->Sodacan_billcurrency_panel = *panelObject;
    }

    eng::SceneObject& hidden(const std::string& name, eng::SceneObject* parent = nullptr) {
        eng::SceneObject& object = world.createObject(name, parent);
        object.setActive(false);
        return object;
    }

    // A customer standing at the counter (or, with atCounter false, in the waiting list),
    // with its bag and its cash put away.
    Customer addCustomer(const std::string& name, bool atCounter = true) {
        Customer c;
        world.build([&] {
            c.object = &world.createObject(name);
            c.walker = &c.object->addComponent<MyCustomersWaypoints>();
            c.walker->isMoving = false;
            c.animator = &c.object->addComponent<anim::Animator>();
            c.controller = &c.object->addComponent<MyCustomersController>();
            c.controller->Shopping_bag = hidden(name + "Bag", c.object);
            c.controller->Cash = hidden(name + "Cash", c.object);
        });
        if (atCounter) {
            handler->AddCustomer(*c.object);
        } else {
            manager->AddCustomerToArray(*c.object);
        }
        world.step(kFrame);
        return c;
    }

    // A copy of the template laid on the counter for `customer`, in the list of its tag's kind
    // (copies of other tags go with the cans), `slot` places along x in front of the camera.
    eng::SceneObject& layCopy(const Customer& customer, const std::string& tag, int slot) {
        eng::SceneObject& copy = world.instantiate(
            *copyTemplate, {-3.0f + 1.5f * static_cast<float>(slot), 0.0f, 6.0f}, eng::Quat(1, 0, 0, 0));
        copy.setTag(tag);
        copy.setActive(true);
        listFor(*customer.controller, tag).emplace_back(copy);
        world.step(kFrame);
        return copy;
    }
    static std::vector<eng::ObjectRef>& listFor(MyCustomersController& controller, const std::string& tag) {
        if (tag == "Milk") return controller.instantiatedMilks;
        if (tag == "Crackerz") return controller.instantiatedCrackerz;
        return controller.instantiatedCans;
    }
    static bool holds(const std::vector<eng::ObjectRef>& list, const eng::SceneObject& object) {
        return std::any_of(list.begin(), list.end(),
                           [&](const eng::ObjectRef& entry) { return entry == &object; });
    }

    eng::Vec2 screenPointOf(const eng::SceneObject& object) const {
        const eng::Vec3 screen = eng::Camera::main(world)->worldToScreenPoint(object.position());
        return {screen.x, screen.y};
    }
    // A finger lands on the object for one frame and lifts in the next.
    void tap(const eng::SceneObject& object) {
        inputs.state().beginTouch(kFinger, screenPointOf(object));
        world.step(kFrame);
        inputs.state().endTouch(kFinger);
        world.step(kFrame);
    }
    void runSeconds(double seconds) { testsupport::stepSeconds(world, seconds); }

    // Seeds the shared generator so that the soda panel, opening on `amountToPay`, draws a
    // received cash that shows as `received` with the change showing as `change`.
    void nextReceivedCashShows(float amountToPay, const std::string& received, const std::string& change) {
        for (uint32_t seed = 1; seed < 2000000; ++seed) {
            eng::Random probe(seed);
            const float drawn = probe.range(amountToPay + 100.0f, amountToPay + 120.0f);
            if (numfmt::price(drawn) == received && numfmt::price(drawn - amountToPay) == change) {
                world.random().seed(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << received;
    }

    // The sale of the example: 3.75 to pay, 107.20 handed over, 103.45 change due.
    void openExampleSale() {
        store().setFloat(prefs::kTotalCash, 3.75f);
        nextReceivedCashShows(3.75f, "$107.20", "$103.45");
        openPanel();
    }
    void openPanel() {
        paymentScreen->setActive(true);
        panelObject->setActive(true);
        world.step(kFrame);
    }
    // 103.45 from the value buttons: ten tens, three ones, a quarter and two dimes.
    void giveExampleChange() {
        for (int i = 0; i < 10; ++i)
            panel->AddTen();
        for (int i = 0; i < 3; ++i)
            panel->AddCustom(1.0f);
        panel->AddCustom(0.25f);
        panel->AddCustom(0.10f);
        panel->AddCustom(0.10f);
    }
    const std::string& shown(const eng::Ref<ui::WorldText>& label) const { return label->text; }

    audio::RecordingAudioBackend sound; // outlives the world, as backends must
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};

    MySuperMarketGameManager* manager = nullptr;
    MyCounterCustomerHandler* handler = nullptr;
    ui::WorldText* liveTotal = nullptr;
    eng::SceneObject* paymentScreen = nullptr;
    eng::SceneObject* panelObject = nullptr;
    SodaBillPanel* panel = nullptr;
    eng::SceneObject* payment = nullptr;
    eng::SceneObject* copyTemplate = nullptr;
};

} // namespace checkouttest
