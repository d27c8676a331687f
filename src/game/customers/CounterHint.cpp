/*
 * Works out, frame by frame, which act the sale at the counter waits for and shows the matching
 * line. currentAct reads this from the shop's present state: the bill panels, the copies the
 * counter customers still own, and the register's running total. update compares the answer with
 * shownAct_, sets the text only when it differs, and decides in each frame whether the line may be
 * visible.
 */
#include "game/customers/CounterHint.h"

#include "game/customers/CheckoutCounter.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

#include <vector>

namespace {

bool shown(const eng::ObjectRef& object) {
    return object && object->activeInHierarchy();
}

// Unset and destroyed entries are skipped, and a copy without the touch component counts as
// nothing to scan.
bool anyUnscanned(const std::vector<eng::ObjectRef>& copies) {
    for (const eng::ObjectRef& copy : copies) {
        if (!copy || copy->destroyed()) continue;
        const auto* touch = copy->getComponent<MyCounterProductTouch>();
        if (touch != nullptr && !touch->scanned()) return true;
    }
    return false;
}

std::string_view textOf(CounterHint::Act act) {
    switch (act) {
    case CounterHint::Act::Scan:
        return CounterHint::kScan;
    case CounterHint::Act::Cash:
        return CounterHint::kCash;
    case CounterHint::Act::Change:
        return CounterHint::kChange;
    case CounterHint::Act::None:
        break;
    }
    return {};
}

} // namespace

const eng::ClassInfo& CounterHint::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<CounterHint>("CounterHint")
                                           .field<&CounterHint::line>("line")
                                           .field<&CounterHint::label>("label")
                                           .field<&CounterHint::missionPanel>("missionPanel")
                                           .field<&CounterHint::stepsAsideFor>("stepsAsideFor");
    return info;
}

// The tests run from the latest act back: an open bill panel wins, then an unscanned copy, then
// the running total. With one of two copies scanned the total already shows, yet the answer stays
// Scan until the second is scanned too.
CounterHint::Act CounterHint::currentAct() {
    const CheckoutCounter* manager = CheckoutCounter::current();
    if (manager == nullptr) return Act::None;
    if (shown(manager->Sodacan_billcurrency_panel) || shown(manager->Milk_billcurrency_panel))
        return Act::Change;
    const MyCounterCustomerHandler* handler = MyCounterCustomerHandler::ins;
    if (handler == nullptr) return Act::None;
    bool atCounter = false;
    bool unscanned = false;
    // Read in place, every frame (a copy would allocate): nothing here changes the list.
    for (const eng::ObjectRef& customer : handler->Counter_customers) {
        if (!customer) continue;
        atCounter = true;
        const auto* controller = customer->getComponent<MyCustomersController>();
        if (controller == nullptr) continue;
        unscanned = unscanned || anyUnscanned(controller->instantiatedCans) ||
                    anyUnscanned(controller->instantiatedMilks) ||
                    anyUnscanned(controller->instantiatedCrackerz);
    }
    if (!atCounter) return Act::None;
    if (unscanned) return Act::Scan;
    // The register's running total shows from the first scan until the right change is given.
    const ui::WorldText* total = manager->Original_single_total.get();
    return total != nullptr && total->object().activeInHierarchy() ? Act::Cash : Act::None;
}

void CounterHint::update() {
    const Act act = currentAct();
    // The steps from Scan to Cash to Change leave the mission panel alone, so one recalled during
    // the sale stays open.
    if (act != shownAct_) {
        // A new sale: the panel steps aside for the customer who stands there now.
        if (shownAct_ == Act::None && missionPanel) missionPanel->setActive(false);
        shownAct_ = act;
        if (ui::TextLabel* text = label.get()) text->text = textOf(act);
    }
    if (eng::SceneObject* shownLine = line.get()) {
        // Tested in every frame, because the panels can open or close without a change of act.
        const bool wanted = act != Act::None && !shown(missionPanel) && !shown(stepsAsideFor);
        if (shownLine->activeSelf() != wanted) shownLine->setActive(wanted);
    }
}
