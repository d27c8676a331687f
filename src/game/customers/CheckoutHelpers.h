#pragma once

#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "platform/engine/SceneObject.h"

// Visits every customer standing at the counter that still exists, oldest first, as
// visit(customer, controller) with its controller or null. Nothing when the counter handler
// is missing. The list is read as it is at the call: it is replaced, never edited, so changes
// made by `visit` do not disturb the walk.
template <class Visit> void forEachCounterCustomer(Visit&& visit) {
    const MyCounterCustomerHandler* handler = MyCounterCustomerHandler::ins;
    if (handler == nullptr) return;
    const std::vector<eng::ObjectRef> atCounter = handler->Counter_customers;
    for (const eng::ObjectRef& entry : atCounter) {
        eng::SceneObject* customer = entry.get();
        if (customer == nullptr) continue;
        visit(*customer, customer->getComponent<MyCustomersController>());
    }
}

// Shows or hides a scene object that may be missing.
inline void showObject(const eng::ObjectRef& object, bool visible) {
    if (eng::SceneObject* target = object.get()) target->setActive(visible);
}

// Switches off the object's component of type T, if it has one.
template <class T> void disableComponent(eng::SceneObject& object) {
    if (T* component = object.getComponent<T>()) component->setEnabled(false);
}
