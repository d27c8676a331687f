// Booking a sale: the coins, the release of the customers, and the end of a batch of three.
#include "game/Show.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/OrderedBoxes.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr int kSalesPerBatch = 3;

using game::show;

// Walker and animator are each optional, and a customer lacking one still gets the other. Unlike
// ActivateNextCustomer, this switches the animator on before playing and does not skip a customer
// already moving.
void startWalking(eng::SceneObject& customer) {
    if (auto* walker = customer.getComponent<MyCustomersWaypoints>()) walker->isMoving = true;
    if (auto* animator = customer.getComponent<anim::Animator>()) {
        animator->setEnabled(true);
        animator->play("walk");
    }
}

} // namespace

// Books the money at once and leaves the customers' release to the sequence behind Bill_delay. The
// sale total is read but not cleared, so each call adds it again: with a balance of 13 and a total
// of 4.5, one call stores 17.5 and a second 22.
void MySuperMarketGameManager::Bill_ok() {
    show(Coins_anim, true);
    settings::SettingsStore& store = settings::store();
    const float balance = store.getFloat(prefs::kTotalCurrency);
    const float saleTotal = store.getFloat(prefs::kTotalCash);
    store.setFloat(prefs::kTotalCurrency, balance + saleTotal);
    show(Counter_bag, false);
    show(Customer_wait_stopper, false);
    show(Customer_wait_stopper2, false);
    UpdateCoins();
    Bill_delay();
}

void MySuperMarketGameManager::Bill_delay() {
    startSequence(releaseSequence());
}

eng::Sequence MySuperMarketGameManager::releaseSequence() {
    co_await eng::wait(1.0);
    show(Coins_anim, false);
    ++Count;
    MyCounterCustomerHandler* handler = myCounterCustomerHandler.get();
    if (handler != nullptr) {
        // A copy keeps the loop valid if the handler's list changes meanwhile.
        // RemoveAndAddToSuperMarket comes after both loops, so they work on the customers as they
        // stood before it.
        const std::vector<eng::ObjectRef> atCounter = handler->Counter_customers;
        for (const eng::ObjectRef& customer : atCounter) {
            if (!customer) continue;
            startWalking(*customer);
            if (auto* controller = customer->getComponent<MyCustomersController>())
                show(controller->Shopping_bag, true);
        }
    }
    const std::vector<eng::ObjectRef> waiting = Customers;
    for (const eng::ObjectRef& customer : waiting) {
        if (customer) startWalking(*customer);
    }
    if (handler != nullptr) handler->RemoveAndAddToSuperMarket();
    co_await eng::wait(0.4);
    show(Customer_counter_stopper, true);
    co_await eng::wait(0.3);
    // The test is equality: it holds at 3 and no longer at 4. The block stops game time, which
    // eng::wait counts, so a wait added after it would not end until the scale is raised again.
    if (Count == kSalesPerBatch) {
        world().setTimeScale(0.0f);
        show(Congrats_panel, true);
        settings::SettingsStore& store = settings::store();
        const bool crackerzStocked = store.getString(prefs::kProduct) == prefs::kCrackerzBoxEmptied;
        store.setInt(prefs::kOrderProducts, crackerzStocked ? 2 : 1);
        ordered_boxes::forgetStocked();
        show(Shop_closed_badge, true);
        show(Shop_open_badge, false);
    }
}
