/*
 * Sells the soda, milk and crackers boxes on the laptop and steers the mission from one order to
 * the next and then to the pick-up outside. An order is paid first, which marks the box in
 * ordered_boxes and takes the coins from the settings store; only after that is the box shown, its
 * button locked and the next one unlocked. What can still be ordered follows from three things
 * together: the stored state, whether the box object exists and whether its button is
 * interactable.
 */
#include "game/stock/MyOrderProducts.h"
#include "game/Show.h"

#include "game/flow/MyCheckPoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/fpkit/Interactable.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// A box costs as much as one item of its kind.
constexpr double kSodaBoxPrice = 2.11;
constexpr double kMilkBoxPrice = 3.11;
constexpr double kCrackerzBoxPrice = 4.11;

constexpr const char* kOrderSodacan = "Order one box of Sodacan";
constexpr const char* kOrderMilkNext = "Good now Order one milk box";
constexpr const char* kOrderCrackerz = "Order one box of Crackerz";
constexpr const char* kPickTheOrder = "Good now Pick the order from outside the shop";

using game::show;

// Not paid for yet, and its box is still there to be sent (a box emptied into the trash box
// is gone for the rest of this shop).
bool orderable(ordered_boxes::Kind kind, const eng::ObjectRef& box) {
    return ordered_boxes::stateOf(kind) == ordered_boxes::State::None && box.get() != nullptr;
}

// The button counts too, because it carries the order of the sale: the milk button is unlocked by
// the soda order and the crackers button by the milk order, so a box can be orderable before its
// turn has come.
bool usable(const eng::Ref<ui::Button>& button, ordered_boxes::Kind kind, const eng::ObjectRef& box) {
    const ui::Button* b = button.get();
    return b != nullptr && b->interactable && orderable(kind, box);
}

void setInteractable(const eng::Ref<ui::Button>& button, bool interactable) {
    if (ui::Button* b = button.get()) b->interactable = interactable;
}

// Writes the counter without building a temporary string.
void writeCounter(const eng::Ref<ui::TextLabel>& label, int32_t value) {
    ui::TextLabel* target = label.get();
    if (target == nullptr) return;
    // Sixteen characters hold any int32_t, the longest being -2147483648 with 11, so the
    // conversion cannot fail. It writes no terminating zero, hence the assignment by range.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    target->text.assign(digits, result.ptr);
}

void decrementAboveOne(int32_t& counter) {
    if (counter > 1) --counter;
}

} // namespace

const eng::ClassInfo& MyOrderProducts::staticClassInfo() {
    using O = MyOrderProducts;
    static const eng::ClassInfo info = eng::ClassInfo::of<O>("MyOrderProducts")
                                           .operation<&O::Can_increment>("Can_increment")
                                           .operation<&O::Milk_increment>("Milk_increment")
                                           .operation<&O::Crackerz_increment>("Crackerz_increment")
                                           .operation<&O::Ginger_increment>("Ginger_increment")
                                           .operation<&O::Can_decrement>("Can_decrement")
                                           .operation<&O::Milk_decrement>("Milk_decrement")
                                           .operation<&O::Crackerz_decrement>("Crackerz_decrement")
                                           .operation<&O::Ginger_decrement>("Ginger_decrement")
                                           .operation<&O::Order_sodacan>("Order_sodacan")
                                           .operation<&O::Order_milk>("Order_milk")
                                           .operation<&O::Order_crackerz>("Order_crackerz")
                                           .operation<&O::closeLaptop>("closeLaptop")
                                           .field<&O::Manager>("Manager")
                                           .field<&O::Q_Manager>("Q_Manager")
                                           .field<&O::myUiTypeWritter>("myUiTypeWritter")
                                           .field<&O::Sodabox>("Sodabox")
                                           .field<&O::Sodabox2>("Sodabox2")
                                           .field<&O::Crackerzbox>("Crackerzbox")
                                           .field<&O::Sodacan_order>("Sodacan_order")
                                           .field<&O::Milk_order>("Milk_order")
                                           .field<&O::Crackerz_order>("Crackerz_order")
                                           .field<&O::Order_can>("Order_can")
                                           .field<&O::Order_milk_>("Order_milk_")
                                           .field<&O::Order_crackerz_>("Order_crackerz_")
                                           .field<&O::Order_ginger_>("Order_ginger_");
    return info;
}

void MyOrderProducts::onEnable() {
    // Later showings keep the counts the player has set and the managers found the first time.
    if (activated_) return;
    activated_ = true;
    Can_counter = 1;
    Milk_counter = 1;
    Crackerz_counter = 1;
    Manager = MySuperMarketGameManager::ins;
    Q_Manager = MyQuestManager::ins;
    myUiTypeWritter = MyUiTypeWritter::ins;
}

void MyOrderProducts::update() {
    writeCounter(Order_can, Can_counter);
    writeCounter(Order_milk_, Milk_counter);
    writeCounter(Order_crackerz_, Crackerz_counter);
}

void MyOrderProducts::Can_increment() {
    ++Can_counter;
}
void MyOrderProducts::Milk_increment() {
    ++Milk_counter;
}
void MyOrderProducts::Crackerz_increment() {
    ++Crackerz_counter;
}
void MyOrderProducts::Ginger_increment() {
    ++Ginger_counter;
}
void MyOrderProducts::Can_decrement() {
    decrementAboveOne(Can_counter);
}
void MyOrderProducts::Milk_decrement() {
    decrementAboveOne(Milk_counter);
}
void MyOrderProducts::Crackerz_decrement() {
    decrementAboveOne(Crackerz_counter);
}
void MyOrderProducts::Ginger_decrement() {
    decrementAboveOne(Ginger_counter);
}

// True only when the box is now paid for; on false nothing has been changed, so callers just
// return. Starting from 13 coins, the soda, milk and crackers boxes leave about 10.89, 7.78 and
// 3.67 in turn. A balance that is not a number fails the comparison and buys nothing.
bool MyOrderProducts::pay(double boxPrice, ordered_boxes::Kind box) {
    // A box already paid for (waiting outside, or back from an earlier run) is not sold twice.
    if (ordered_boxes::stateOf(box) != ordered_boxes::State::None) return false;
    settings::SettingsStore& store = settings::store();
    const float balance = store.getFloat(prefs::kTotalCurrency);
    // Compared in double precision: a balance stored as the float nearest 2.11 lies just
    // below 2.11 and does not buy a soda box.
    if (!(static_cast<double>(balance) >= boxPrice)) return false;
    // The box first: a kill between the two writes leaves a box unpaid, never coins lost.
    ordered_boxes::setState(box, ordered_boxes::State::Outside);
    store.setFloat(prefs::kTotalCurrency, balance - static_cast<float>(boxPrice));
    if (MySuperMarketGameManager* manager = Manager.get()) manager->UpdateCoins();
    return true;
}

// Shows the panel and sets the text; pointing the quest at a target and starting the typewriter
// are left to the caller.
void MyOrderProducts::announce(const char* missionText) {
    if (MySuperMarketGameManager* manager = Manager.get()) show(manager->Mission_panel, true);
    if (MyQuestManager* quest = Q_Manager.get()) quest->UpdateQuest(missionText);
}

void MyOrderProducts::leaveLaptopView() {
    MySuperMarketGameManager* manager = Manager.get();
    if (manager == nullptr) return;
    show(manager->Screen_cam, false);
    show(manager->Screen_panel, false);
    show(manager->Market_panel, false);
    show(manager->Controls_panel, true);
    show(manager->Mission_panel, true);
}

// Leaves the mission text and target as they are and arms the laptop's checkpoint, a step that the
// way out through handOutThePickUp skips.
void MyOrderProducts::closeLaptop() {
    MySuperMarketGameManager* manager = Manager.get();
    if (manager == nullptr) return;
    leaveLaptopView();
    if (eng::SceneObject* spot = manager->Screen_destination.get()) {
        if (auto* checkpoint = spot->getComponent<MyCheckPoints>()) checkpoint->armOnceLeft();
    }
}

// Needs only a reference to the box, which may still be hidden when this runs: Order_milk shows it
// afterwards. The text is set before the typewriter starts, and the laptop view is closed last.
void MyOrderProducts::handOutThePickUp(const eng::ObjectRef& box) {
    announce(kPickTheOrder);
    if (MyQuestManager* quest = Q_Manager.get()) quest->currentQuestPosition = box;
    if (MyUiTypeWritter* typewriter = myUiTypeWritter.get()) typewriter->Start();
    leaveLaptopView();
}

// Keeps the asked text if its order can be made now, else gives the first one that can, in the
// order soda, milk, crackers. Asked for soda when that is already paid and the milk button is
// unlocked, it gives the milk text. With nothing to order the asked text comes back, so the result
// may be the caller's own pointer.
const char* MyOrderProducts::orderToAskFor(const char* asked) const {
    using ordered_boxes::Kind;
    struct Row {
        const eng::Ref<ui::Button>& button;
        Kind kind;
        const eng::ObjectRef& box;
        const char* text;
    };
    const std::array<Row, ordered_boxes::kKinds> rows{
        {{Sodacan_order, Kind::Sodacan, Sodabox, kOrderSodacan},
         {Milk_order, Kind::Milk, Sodabox2, kOrderMilkNext},
         {Crackerz_order, Kind::Crackerz, Crackerzbox, kOrderCrackerz}}};
    const char* first = nullptr;
    for (const Row& row : rows) {
        if (!usable(row.button, row.kind, row.box)) continue;
        if (std::string_view(asked) == row.text) return asked;
        if (first == nullptr) first = row.text;
    }
    return first != nullptr ? first : asked;
}

// The balance is not looked at: this stays true when the player has too few coins for the box.
bool MyOrderProducts::canOrder() const {
    using ordered_boxes::Kind;
    return usable(Sodacan_order, Kind::Sodacan, Sodabox) || usable(Milk_order, Kind::Milk, Sodabox2) ||
           usable(Crackerz_order, Kind::Crackerz, Crackerzbox);
}

// Gives the first box that is shown and not in the player's hands, or an empty reference. The
// trash handler passes its own box as `except`, because that box is destroyed only after this call
// and could otherwise still count.
eng::ObjectRef MyOrderProducts::waitingBox(const eng::SceneObject* except) const {
    for (const eng::ObjectRef* box : {&Sodabox, &Sodabox2, &Crackerzbox}) {
        const eng::SceneObject* object = box->get();
        if (object == nullptr || object == except || !object->activeInHierarchy()) continue;
        const auto* carried = object->getComponent<fpkit::Interactable>();
        if (carried == nullptr || !carried->isPickedUp()) return *box;
    }
    return {};
}

// Locks buttons but never unlocks one; that is left to the orders. If soda and milk are paid and
// the crackers button is still locked, no button is usable, and the first shown box becomes the
// pick-up target at once.
void MyOrderProducts::settleOnOpening() {
    using ordered_boxes::Kind;
    const std::array<const eng::ObjectRef*, ordered_boxes::kKinds> boxes{&Sodabox, &Sodabox2, &Crackerzbox};
    const std::array<const eng::Ref<ui::Button>*, ordered_boxes::kKinds> buttons{&Sodacan_order, &Milk_order,
                                                                                 &Crackerz_order};
    bool anyUsable = false;
    eng::ObjectRef waiting;
    for (int i = 0; i < ordered_boxes::kKinds; ++i) {
        // The index stands for the kind, so both arrays must keep the numbering of Kind. Locking
        // comes before the check below, so that a button locked here no longer counts as usable.
        if (!orderable(static_cast<Kind>(i), *boxes[i])) setInteractable(*buttons[i], false);
        if (const ui::Button* button = buttons[i]->get(); button != nullptr && button->interactable)
            anyUsable = true;
        const eng::SceneObject* box = boxes[i]->get();
        if (!waiting && box != nullptr && box->activeSelf()) waiting = *boxes[i];
    }
    if (!anyUsable && waiting) handOutThePickUp(waiting);
}

// Ends in one of two ways: with the milk still to order the laptop view stays open, otherwise the
// pick-up starts and the view closes.
void MyOrderProducts::Order_sodacan() {
    if (!pay(kSodaBoxPrice, ordered_boxes::Kind::Sodacan)) return;
    show(Sodabox, true);
    setInteractable(Sodacan_order, false);
    // The milk box may be paid already (back from an earlier run, its button locked): then
    // there is nothing left to order here and the pick-up is next.
    if (!orderable(ordered_boxes::Kind::Milk, Sodabox2)) {
        handOutThePickUp(Sodabox);
        return;
    }
    announce(kOrderMilkNext);
    if (MyUiTypeWritter* typewriter = myUiTypeWritter.get()) typewriter->Start();
    setInteractable(Milk_order, true);
}

void MyOrderProducts::Order_milk() {
    if (!pay(kMilkBoxPrice, ordered_boxes::Kind::Milk)) return;
    // The view closes here, so the crackers button unlocked below is for a later visit to the
    // laptop.
    handOutThePickUp(Sodabox2);
    show(Sodabox2, true);
    setInteractable(Milk_order, false);
    setInteractable(Crackerz_order, true);
}

// The last order in the chain, so it unlocks no further button.
void MyOrderProducts::Order_crackerz() {
    if (!pay(kCrackerzBoxPrice, ordered_boxes::Kind::Crackerz)) return;
    handOutThePickUp(Crackerzbox);
    show(Crackerzbox, true);
    setInteractable(Crackerz_order, false);
}
