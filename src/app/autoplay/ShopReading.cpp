/*
 * Answers questions about the shop from the live game singletons, storing nothing about the game
 * itself. The counter queries start from atTheCounter and go through each customer's controller to
 * the product copies or the cash. Null singletons, references and components are skipped or read
 * as nothing there.
 */
#include "app/autoplay/ShopReading.h"

#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace autoplay {

bool shown(const eng::ObjectRef& object) {
    return object && object->activeInHierarchy();
}

const std::vector<eng::ObjectRef>& atTheCounter() {
    // Gives the function something lasting to return by reference when there is no handler.
    static const std::vector<eng::ObjectRef> none;
    return MyCounterCustomerHandler::ins ? MyCounterCustomerHandler::ins->Counter_customers : none;
}

// The pointers are borrowed from the customers' lists and ordered by customer, then cans, milks
// and crackerz.
std::vector<eng::SceneObject*> unscannedCopies() {
    std::vector<eng::SceneObject*> copies;
    for (const eng::ObjectRef& customer : atTheCounter()) {
        auto* controller = customer ? customer->getComponent<MyCustomersController>() : nullptr;
        if (controller == nullptr) continue;
        for (const auto* list : {&controller->instantiatedCans, &controller->instantiatedMilks,
                                 &controller->instantiatedCrackerz}) {
            for (const eng::ObjectRef& copy : *list) {
                auto* touch = copy ? copy->getComponent<MyCounterProductTouch>() : nullptr;
                if (touch != nullptr && !touch->scanned() && copy->activeInHierarchy())
                    copies.push_back(copy.get());
            }
        }
    }
    return copies;
}

eng::SceneObject* cashHeldOut() {
    for (const eng::ObjectRef& customer : atTheCounter()) {
        auto* controller = customer ? customer->getComponent<MyCustomersController>() : nullptr;
        // The first customer showing cash wins; later ones wait for another call.
        if (controller != nullptr && shown(controller->Cash)) return controller->Cash.get();
    }
    return nullptr;
}

bool outOfStock() {
    // Without a manager the stock is unknown, which is not reported as sold out.
    const MySuperMarketGameManager* m = MySuperMarketGameManager::ins;
    if (m == nullptr) return false;
    const auto any = [](const std::vector<eng::ObjectRef>& items) {
        return std::any_of(items.begin(), items.end(), [](const eng::ObjectRef& i) { return shown(i); });
    };
    const bool stocked = (m->mySodaCanRackHolder && any(m->mySodaCanRackHolder->SodacanRacks)) ||
                         (m->milkRackHolder && any(m->milkRackHolder->MilkRacks)) ||
                         (m->myCrackerzRackHolder && any(m->myCrackerzRackHolder->SodacanRacks));
    // Empty shelves are not enough: a customer still at the counter keeps this false.
    return !stocked && atTheCounter().empty();
}

} // namespace autoplay
