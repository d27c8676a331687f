/*
 * Keeps the list of customers at the counter and hands them back to the shop through
 * AddCustomerToArray. awake and onDestroy tie the component to ins, through which the rest of the
 * checkout reaches the list. Each change assigns a new vector, so a walk over a copy taken earlier
 * is not disturbed.
 */
#include "game/customers/MyCounterCustomerHandler.h"

#include "game/CopiedList.h"
#include "game/customers/CheckoutCounter.h"
#include "platform/engine/Instance.h"

MyCounterCustomerHandler* MyCounterCustomerHandler::ins = nullptr;

const eng::ClassInfo& MyCounterCustomerHandler::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyCounterCustomerHandler>("MyCounterCustomerHandler")
            .operation<&MyCounterCustomerHandler::RemoveAllCustomers>("RemoveAllCustomers")
            .operation<&MyCounterCustomerHandler::RemoveAndAddToSuperMarket>("RemoveAndAddToSuperMarket")
            .field<&MyCounterCustomerHandler::Counter_customers>("Counter_customers");
    return info;
}

void MyCounterCustomerHandler::awake() {
    eng::claimInstance(ins, this);
}

void MyCounterCustomerHandler::onDestroy() {
    eng::releaseInstance(ins, this);
}

void MyCounterCustomerHandler::AddCustomer(eng::ObjectRef customer) {
    game::appendByCopy(Counter_customers, customer);
}

void MyCounterCustomerHandler::RemoveAllCustomers() {
    Counter_customers = std::vector<eng::ObjectRef>();
}

void MyCounterCustomerHandler::RemoveAndAddToSuperMarket() {
    // Iterate a snapshot: handing a customer back must not see later replacements of the list.
    const std::vector<eng::ObjectRef> served = Counter_customers;
    // Without a running counter nobody is handed back, but the list is emptied all the same.
    for (const eng::ObjectRef& customer : served) {
        if (customer && CheckoutCounter::current() != nullptr)
            CheckoutCounter::current()->AddCustomerToArray(customer);
    }
    RemoveAllCustomers();
}
