#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

// Sits on the payment object at the counter. A tap takes the cash the customers hold out:
// the register's payment screen and the soda bill panel open, and the customers go back to
// their idle pose.
class MyCounterCustomerProductTouch : public eng::Cloneable<MyCounterCustomerProductTouch, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr double kPayStepSeconds = 1.2;

    void update() override;

    // Takes the cash. Only while a customer at the counter holds out its cash: before that
    // the sale is not finished, and without a customer there is nothing to book.
    void PerformFunction();
    // Whether a customer at the counter holds out its cash, so that a tap here takes it.
    static bool cashHeldOut();
    // A pay sequence for the payment object itself; the checkout does not use it.
    eng::Sequence Anim_stop();
};
