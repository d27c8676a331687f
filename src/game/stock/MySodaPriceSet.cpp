/*
 * Passes tap messages on to the game manager, one operation per message. A message does nothing
 * when the manager reference is empty. The static ins is claimed in awake and given up in
 * onDestroy, and the forwarding does not depend on it.
 */
#include "game/stock/MySodaPriceSet.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/Instance.h"

MySodaPriceSet* MySodaPriceSet::ins = nullptr;

// The operation names have to equal the message strings in MyTouchHandler's table letter for
// letter. The table's fifth message, for the checkout counter, is not among the operations
// registered here.
const eng::ClassInfo& MySodaPriceSet::staticClassInfo() {
    using R = MySodaPriceSet;
    static const eng::ClassInfo info =
        eng::ClassInfo::of<R>("MySodaPriceSet")
            .operation<&R::OnSodaPriceBadgeTouched>("OnSodaPriceBadgeTouched")
            .operation<&R::OnMilkbadgeTouched>("OnMilkbadgeTouched")
            .operation<&R::OnCrackerzbadgeTouched>("OnCrackerzbadgeTouched")
            .operation<&R::OnShopClosedbadgeTouched>("OnShopClosedbadgeTouched")
            .field<&R::mySuperMarketGameManager>("mySuperMarketGameManager");
    return info;
}

void MySodaPriceSet::awake() {
    eng::claimInstance(ins, this);
}

// Counterpart of the claim in awake; without it ins could go on pointing at a destroyed object.
void MySodaPriceSet::onDestroy() {
    eng::releaseInstance(ins, this);
}

// Each goes to the manager the scene gave this router, not to the manager's static instance.
void MySodaPriceSet::OnSodaPriceBadgeTouched() {
    if (MySuperMarketGameManager* manager = mySuperMarketGameManager.get()) manager->Setsoda_price();
}
void MySodaPriceSet::OnMilkbadgeTouched() {
    if (MySuperMarketGameManager* manager = mySuperMarketGameManager.get()) manager->Setmilk_price();
}
void MySodaPriceSet::OnCrackerzbadgeTouched() {
    if (MySuperMarketGameManager* manager = mySuperMarketGameManager.get()) manager->Setcrackerz_price();
}
void MySodaPriceSet::OnShopClosedbadgeTouched() {
    if (MySuperMarketGameManager* manager = mySuperMarketGameManager.get()) manager->Shopclosedto_openbadge();
}
