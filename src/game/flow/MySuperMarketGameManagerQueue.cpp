// The waiting list of the game manager: customers not at the counter, front first. Every change
// builds a new list and replaces the field, so a caller holding the old list keeps a snapshot.
#include "game/CopiedList.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

void MySuperMarketGameManager::AddCustomerToArray(eng::ObjectRef customer) {
    game::appendByCopy(Customers, customer);
}

void MySuperMarketGameManager::ProcessNextCustomer() {
    MyCounterCustomerHandler* handler = myCounterCustomerHandler.get();
    if (handler == nullptr || Customers.empty()) return;
    const eng::ObjectRef front = Customers.front();
    game::removeByCopy(Customers, front);
    handler->AddCustomer(front);
}

void MySuperMarketGameManager::ActivateNextCustomer() {
    for (const eng::ObjectRef& customer : Customers) {
        if (!customer) continue;
        auto* walker = customer->getComponent<MyCustomersWaypoints>();
        if (walker == nullptr || walker->isMoving) continue;
        walker->isMoving = true;
        if (auto* animator = customer->getComponent<anim::Animator>()) animator->play("walk");
        return;
    }
}
