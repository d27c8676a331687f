/*
 * Turns a tap on the payment object into the taking of the customers' cash. update passes the tap
 * to PerformFunction, which does nothing unless cashHeldOut finds an active Cash object on a
 * counter customer. Taking the cash swaps the register's screen, opens the bill panel and hides
 * the Cash objects again, so a second tap finds nothing to take.
 */
#include "game/customers/MyCounterCustomerProductTouch.h"

#include "game/customers/CheckoutCounter.h"
#include "game/customers/CheckoutHelpers.h"
#include "game/customers/CounterTap.h"
#include "platform/anim/Animator.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"

const eng::ClassInfo& MyCounterCustomerProductTouch::staticClassInfo() {
    using C = MyCounterCustomerProductTouch;
    static const eng::ClassInfo info = eng::ClassInfo::of<C>("MyCounterCustomerProductTouch")
                                           .operation<&C::PerformFunction>("PerformFunction");
    return info;
}

bool MyCounterCustomerProductTouch::cashHeldOut() {
    bool holding = false;
    forEachCounterCustomer([&](eng::SceneObject&, MyCustomersController* controller) {
        if (controller != nullptr && controller->Cash && controller->Cash->activeSelf()) holding = true;
    });
    return holding;
}

void MyCounterCustomerProductTouch::update() {
    if (tappedThisFrame(object())) PerformFunction();
}

void MyCounterCustomerProductTouch::PerformFunction() {
    const CheckoutCounter* manager = CheckoutCounter::current();
    if (manager == nullptr || !cashHeldOut()) return;
    showObject(manager->Dummytotal_bill, false);
    showObject(manager->Original_sodacash_screen, true);
    // The soda panel takes every sale, whatever was sold.
    showObject(manager->Sodacan_billcurrency_panel, true);
    forEachCounterCustomer([](eng::SceneObject& customer, MyCustomersController* controller) {
        if (auto* animator = customer.getComponent<anim::Animator>()) {
            // The pay pose is frozen by switching the animator off, so it has to be switched on
            // again for idle to run.
            animator->setEnabled(true);
            animator->play("idle");
        }
        if (controller != nullptr) showObject(controller->Cash, false);
    });
}

eng::Sequence MyCounterCustomerProductTouch::Anim_stop() {
    co_await eng::wait(kPayStepSeconds);
    forEachCounterCustomer([](eng::SceneObject& customer, MyCustomersController* controller) {
        if (auto* animator = customer.getComponent<anim::Animator>()) animator->play("paycash");
        if (controller != nullptr) showObject(controller->Cash, true);
    });
    disableComponent<anim::Animator>(object());
    disableComponent<physics::BoxCollider>(object());
    disableComponent<outline::Outline>(object());
    co_await eng::wait(kPayStepSeconds);
    forEachCounterCustomer([](eng::SceneObject& customer, MyCustomersController*) {
        if (auto* animator = customer.getComponent<anim::Animator>()) animator->setEnabled(false);
    });
}
