#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <vector>

// The customers standing at the checkout counter, oldest first. The list is replaced on every
// change, never edited in place, so a caller holding the old list keeps an unchanged snapshot.
class MyCounterCustomerHandler : public eng::Cloneable<MyCounterCustomerHandler, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MyCounterCustomerHandler* ins;

    std::vector<eng::ObjectRef> Counter_customers;

    void awake() override;
    void onDestroy() override;

    void AddCustomer(eng::ObjectRef customer);
    void RemoveAllCustomers();
    void RemoveAndAddToSuperMarket();
};
