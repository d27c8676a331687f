#include "game/stock/WaitingBoxes.h"

#include "game/Show.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/stock/MyOrderProducts.h"
#include "game/stock/OrderedBoxes.h"
#include "game/stock/StockPanels.h"
#include "platform/ui/Button.h"

#include <array>

namespace {

constexpr const char* kPickTheOrder = "Good now Pick the order from outside the shop";

void setInteractable(const eng::Ref<ui::Button>& button, bool interactable) {
    if (ui::Button* b = button.get()) b->interactable = interactable;
}

} // namespace

const eng::ClassInfo& WaitingBoxes::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<WaitingBoxes>("WaitingBoxes")
                                           .field<&WaitingBoxes::orders>("orders")
                                           .field<&WaitingBoxes::startButton>("startButton");
    return info;
}

void WaitingBoxes::start() {
    MyOrderProducts* order = orders.get();
    if (order == nullptr) return;
    using ordered_boxes::Kind;
    const std::array<eng::ObjectRef, ordered_boxes::kKinds> boxes{order->Sodabox, order->Sodabox2,
                                                                  order->Crackerzbox};
    const std::array<eng::Ref<ui::Button>, ordered_boxes::kKinds> buttons{
        order->Sodacan_order, order->Milk_order, order->Crackerz_order};
    eng::ObjectRef firstBack;
    bool nothingToOrder = false;
    for (int i = 0; i < ordered_boxes::kKinds; ++i) {
        const Kind kind = static_cast<Kind>(i);
        if (ordered_boxes::stateOf(kind) == ordered_boxes::State::None) continue;
        // A box emptied in an earlier run comes back whole: it waits outside again, and the
        // end of the next batch must not take it for sold.
        ordered_boxes::setState(kind, ordered_boxes::State::Outside);
        game::show(boxes[i], true);
        // Each order locks its button and unlocks the next one.
        setInteractable(buttons[i], false);
        if (i + 1 < ordered_boxes::kKinds) setInteractable(buttons[i + 1], true);
        if (!firstBack) firstBack = boxes[i];
        if (kind != Kind::Sodacan) nothingToOrder = true;
    }
    // After every start step, so that the scene's own first text is typed first. A box that
    // waits is the first job even when an order is still to be made (the soda box back alone):
    // the laptop stays open for that order, and the emptied box sends the player there.
    if (firstBack) startSequence(handOutThePickUp(firstBack, nothingToOrder));
}

eng::Sequence WaitingBoxes::handOutThePickUp(eng::ObjectRef box, bool nothingToOrder) {
    co_await eng::nextFrame();
    game::show(startButton, false);
    if (StockPanels* manager = StockPanels::current()) {
        game::show(manager->Mission_panel, true);
        if (nothingToOrder) game::show(manager->Screen_destination, false);
    }
    if (MyQuestManager* quest = MyQuestManager::ins) {
        quest->UpdateQuest(kPickTheOrder);
        quest->currentQuestPosition = box;
    }
    if (MyUiTypeWritter* typewriter = MyUiTypeWritter::ins) typewriter->Start();
}
