#pragma once

#include "platform/engine/Ref.h"

#include <vector>

namespace ui {
class WorldText;
} // namespace ui

class MySodaCanRackHolder;
class MilkRackHolder;
class MyCrackerzRackHolder;

// What the customers and the bill reach of the shop: the queue, the stoppers, the shelves they
// take from, the counter's places, screens and copies, and the steps of a sale. The game manager
// is the one that holds them; this header keeps the customer code off the manager's own.
class CheckoutCounter {
public:
    // The running shop's counter (nullptr outside the shop).
    static CheckoutCounter* current();

    std::vector<eng::ObjectRef> Customers;
    eng::ObjectRef Customer_counter_stopper;
    eng::ObjectRef Customer_wait_stopper;
    eng::ObjectRef Customer_wait_stopper2;

    eng::Ref<MySodaCanRackHolder> mySodaCanRackHolder;
    eng::Ref<MilkRackHolder> milkRackHolder;
    eng::Ref<MyCrackerzRackHolder> myCrackerzRackHolder;

    eng::ObjectRef Counter_bag;
    eng::ObjectRef sodacanTemplate;
    eng::ObjectRef milkTemplate;
    eng::ObjectRef crackerzTemplate;
    eng::ObjectRef cancounterPosition;
    eng::ObjectRef milkcounterPosition;
    eng::ObjectRef crackerzcounterPosition;
    std::vector<eng::ObjectRef> instantiatedCansList;
    std::vector<eng::ObjectRef> instantiatedMilksList;
    std::vector<eng::ObjectRef> instantiatedCrackerzList;

    eng::ObjectRef Sodacan_billcurrency_panel;
    eng::ObjectRef Milk_billcurrency_panel;
    eng::ObjectRef Dummytotal_bill;
    eng::ObjectRef Original_sodacash_screen;
    eng::Ref<ui::WorldText> Dummy_single_total;
    eng::Ref<ui::WorldText> Original_single_total;

    virtual void AddCustomerToArray(eng::ObjectRef customer) = 0;
    virtual void ProcessNextCustomer() = 0;
    virtual void ActivateNextCustomer() = 0;
    virtual void Bill_ok() = 0;

protected:
    CheckoutCounter() = default;
    CheckoutCounter(const CheckoutCounter&) = default;
    CheckoutCounter& operator=(const CheckoutCounter&) = default;
    ~CheckoutCounter() = default;
};
