#include "game/customers/CheckoutFixture.h"

#include <gtest/gtest.h>

namespace {

using checkouttest::CheckoutFixture;

class PaymentTest : public CheckoutFixture {
protected:
    // Scans the customer's only copy and lets the pay pose run into its pause.
    void scanEverything(const Customer& customer) {
        tap(layCopy(customer, "Can", 0));
        runSeconds(2.8);
    }
};

TEST_F(PaymentTest, TakingTheCashOpensTheSodaPanelAndTheCustomersStandIdle) {
    store().setFloat(prefs::kSodaPriceValue, 1.5f);
    const Customer customer = addCustomer("Customer");
    scanEverything(customer);
    ASSERT_TRUE(customer.controller->Cash->activeSelf());
    ASSERT_FALSE(customer.animator->enabled());

    tap(*payment);
    EXPECT_FALSE(manager->Dummytotal_bill->activeSelf());
    EXPECT_TRUE(paymentScreen->activeSelf());
    EXPECT_TRUE(panelObject->activeInHierarchy());
    EXPECT_EQ(shown(panel->Icecream_sold_), "$1.50");
    EXPECT_TRUE(customer.animator->enabled());
    EXPECT_EQ(customer.animator->currentState(), "idle");
    EXPECT_FALSE(customer.controller->Cash->activeSelf());
}

TEST_F(PaymentTest, NothingIsTakenBeforeACustomerHoldsOutCash) {
    struct Case {
        const char* name;
        bool customer;
        bool scan;
    };
    // With nobody at the counter, or with the sale still on the counter, a tap would open a
    // sale that could be booked for nothing.
    for (const Case& c :
         {Case{"nobody at the counter", false, false}, Case{"items not scanned yet", true, false}}) {
        SCOPED_TRACE(c.name);
        if (c.customer) {
            const Customer customer = addCustomer("Customer");
            layCopy(customer, "Can", 0);
        }
        tap(*payment);
        EXPECT_TRUE(manager->Dummytotal_bill->activeSelf());
        EXPECT_FALSE(paymentScreen->activeSelf());
        EXPECT_FALSE(panelObject->activeSelf());
    }
}

} // namespace
