// The mission operations of the game manager: each writes the mission text through the
// mission holder, may move the mission target, and runs the typewriter.
#include "game/Show.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/IntelligentDistanceCalculator.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/BoxPlacings.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/settings/SettingsStore.h"

#include <string_view>

namespace {

using M = MySuperMarketGameManager;

constexpr std::string_view kOtherPriceAlso = "Now you have to set the other products price also";
// Used when the soda price is the second one confirmed, and also after the crackerz price; a milk
// price confirmed second uses the variant below.
constexpr std::string_view kSodaLastToSign =
    "Now go outside the shop and change tag close to open for the customers";
constexpr std::string_view kMilkLastToSign =
    "Now go outside the shop and change badge closed into open for the customers";
constexpr int kConfirmationsBeforeSign = 2;
// Both indexes point into Price_badges. Confirming one kind sends the player to the first badge of
// the other, so a change in the order of that list must be matched here.
constexpr size_t kFirstSodaBadge = 0;
constexpr size_t kFirstMilkBadge = 4;
constexpr float kCounterReopenSeconds = 0.3f;
// Values of the stored prefs::kOrderProducts that Restart() tells apart; any other value takes its
// plain branch.
constexpr int kStageAfterFirstBatch = 1;
constexpr int kStageAfterCrackerz = 2;

using game::show;

// Turns on the collider only and does not show the object, so callers that also want it visible
// call show() as well. An empty reference or an object without a box collider is skipped silently.
void enableBoxCollider(const eng::ObjectRef& object) {
    if (!object) return;
    if (auto* collider = object->getComponent<physics::BoxCollider>()) collider->setEnabled(true);
}

void setMissionText(M& manager, std::string_view text) {
    if (MyQuestManager* quest = manager.Quest.get()) quest->UpdateQuest(std::string(text));
}

// Writes the target field directly, without touching the text. Destination() later copies this
// field into the distance indicator.
void setMissionTarget(M& manager, eng::ObjectRef target) {
    if (MyQuestManager* quest = manager.Quest.get()) quest->currentQuestPosition = target;
}

// An index past the end gives an empty reference instead of reading out of range: with four badges
// in the list, index 4 yields no target.
eng::ObjectRef entry(const std::vector<eng::ObjectRef>& list, size_t index) {
    return index < list.size() ? list[index] : eng::ObjectRef();
}

// Must come after setMissionText(): Start() takes whatever the label holds as its story, clears
// the label and types it out again, so an earlier call would replay the old text. Start() also
// stops a typing still in progress.
void runTypewriter(M& manager) {
    if (MyUiTypeWritter* typewriter = manager.myUiTypeWritter.get()) typewriter->Start();
}

void showTouchControls(M& manager, bool visible) {
    show(manager.Joystick, visible);
    show(manager.Lookpad, visible);
}

// Counts the confirmation; the second one sends the player to the shop sign.
void confirmPrice(M& manager, const eng::ObjectRef& panel, std::string_view signText, size_t otherKindBadge) {
    showTouchControls(manager, true);
    show(panel, false);
    show(manager.Mission_panel, true);
    ++manager.Tap_counter;
    // Tested after the increment and for equality. From 0, the first confirmation makes 1 and
    // points at the other kind's badge; the second makes 2, and the closed sign gets its collider
    // and becomes the target.
    if (manager.Tap_counter == kConfirmationsBeforeSign) {
        setMissionText(manager, signText);
        enableBoxCollider(manager.Shop_closed_badge);
        setMissionTarget(manager, manager.Shop_closed_badge);
        show(manager.Shopbadge_destination, true);
    } else {
        setMissionText(manager, kOtherPriceAlso);
        setMissionTarget(manager, entry(manager.Price_badges, otherKindBadge));
    }
    runTypewriter(manager);
}

// The customers of the waiting list, then those at the counter.
template <class Visit> void forEachCustomer(M& manager, Visit visit) {
    // Both loops walk a copy, so a visit that changes the list cannot invalidate the iteration.
    // The counter list is copied only after the waiting customers have been visited.
    const std::vector<eng::ObjectRef> waiting = manager.Customers;
    for (const eng::ObjectRef& customer : waiting) {
        if (customer) visit(*customer);
    }
    if (MyCounterCustomerHandler* handler = manager.myCounterCustomerHandler.get()) {
        const std::vector<eng::ObjectRef> atCounter = handler->Counter_customers;
        for (const eng::ObjectRef& customer : atCounter) {
            if (customer) visit(*customer);
        }
    }
}

// Player back at the start, every customer back at the spawn place, standing and hidden.
void resetShop(M& manager) {
    eng::World& world = manager.world();
    eng::SceneObject* player = world.findWithTag("Player");
    if (player != nullptr && manager.Player_respawn_pos)
        player->setPosition(manager.Player_respawn_pos->position());
    forEachCustomer(manager, [&manager](eng::SceneObject& customer) {
        if (manager.Spawn_pos) customer.setPosition(manager.Spawn_pos->position());
        // Clearing isMoving matters for the next round: ActivateNextCustomer() passes over walkers
        // already marked as moving, so a customer left with the flag set would not be sent off
        // again.
        if (auto* walker = customer.getComponent<MyCustomersWaypoints>()) {
            walker->ResetWaypoints_();
            walker->isMoving = false;
        }
        if (auto* animator = customer.getComponent<anim::Animator>()) animator->play("idle");
        customer.setActive(false);
    });
}

// Reopens the counter for a new batch: the stoppers as at the start, every customer back in
// the waiting list, no item copies left on the counter.
void reopenCounter(M& manager) {
    show(manager.Customer_counter_stopper, true);
    show(manager.Customer_wait_stopper, false);
    show(manager.Customer_wait_stopper2, false);
    // Brings the customers at the counter back to the waiting list before the item copies are
    // destroyed. The loop below visits both lists, so it reaches a customer whichever one holds
    // it.
    if (MyCounterCustomerHandler* handler = manager.myCounterCustomerHandler.get())
        handler->RemoveAndAddToSuperMarket();
    forEachCustomer(manager, [](eng::SceneObject& customer) {
        if (auto* controller = customer.getComponent<MyCustomersController>())
            controller->DestroyAllInstantiatedItems();
    });
}

// True means that an active placing of this type was found and run, not that an item was placed. A
// disabled component counts as absent, which lets the caller try the next type.
template <class Placing> bool placeWith(eng::SceneObject& box) {
    Placing* placing = box.getComponent<Placing>();
    if (placing == nullptr || !placing->isActiveAndEnabled()) return false;
    placing->PlaceNextSodacansOnTray();
    return true;
}

} // namespace

void MySuperMarketGameManager::Update_mission() {
    show(Mission_panel, true);
    setMissionText(*this, "Order one type of Fridge Item");
    runTypewriter(*this);
}

void MySuperMarketGameManager::Destination() {
    MyQuestManager* quest = Quest.get();
    IntelligentDistanceCalculator* indicator = IDC.get();
    if (quest == nullptr || indicator == nullptr) return;
    // The target is set before the indicator is activated, so it does not wake up with the
    // previous destination. Without a mission holder or an indicator nothing changes.
    indicator->targetDestination = quest->currentQuestPosition;
    indicator->object().setActive(true);
}

void MySuperMarketGameManager::Place_products_panel() {
    show(Mission_panel, true);
    setMissionText(*this, "Now you have to place the products");
    runTypewriter(*this);
}

void MySuperMarketGameManager::Place_products_racks() {
    // The held box hangs at the camera's hold point, the camera's first child.
    eng::SceneObject* camera = world().findWithTag("MainCamera");
    // Each step tolerates a missing link, so with no camera, no hold point or no held box the call
    // does nothing.
    eng::SceneObject* holdPoint = camera != nullptr ? camera->child(0) : nullptr;
    eng::SceneObject* box = holdPoint != nullptr ? holdPoint->child(0) : nullptr;
    if (box == nullptr) return;
    // Stops at the first type that answers, so one call runs at most one placing even if the box
    // carries several.
    if (placeWith<MySodaCanPlacing>(*box)) return;
    if (placeWith<MilkboxPlacing>(*box)) return;
    placeWith<MyCrackerzboxPlacing>(*box);
}

void MySuperMarketGameManager::Setsoda_price() {
    // The joystick and look pad stay hidden while the price panel is open; confirming the price
    // shows them again.
    showTouchControls(*this, false);
    show(Soda_setprice_panel, true);
}

void MySuperMarketGameManager::Setmilk_price() {
    showTouchControls(*this, false);
    show(Milk_setprice_panel, true);
}

void MySuperMarketGameManager::Setcrackerz_price() {
    showTouchControls(*this, false);
    show(Crackerz_setprice_panel, true);
}

void MySuperMarketGameManager::Setsoda_price_done() {
    confirmPrice(*this, Soda_setprice_panel, kSodaLastToSign, kFirstMilkBadge);
}

void MySuperMarketGameManager::Setmilk_price_done() {
    confirmPrice(*this, Milk_setprice_panel, kMilkLastToSign, kFirstSodaBadge);
}

// Unlike soda and milk, this does not go through confirmPrice(): Tap_counter stays as it is, and a
// single confirmation leads straight to the shop sign.
void MySuperMarketGameManager::Setcrackerz_price_done() {
    showTouchControls(*this, true);
    show(Crackerz_setprice_panel, false);
    show(Mission_panel, true);
    show(Shopbadge_destination, true);
    enableBoxCollider(Shopbadge_destination);
    setMissionText(*this, kSodaLastToSign);
    enableBoxCollider(Shop_closed_badge);
    setMissionTarget(*this, Shop_closed_badge);
    runTypewriter(*this);
}

void MySuperMarketGameManager::Shopclosedto_openbadge() {
    show(Shop_closed_badge, false);
    show(Shop_open_badge, true);
    show(Counter_destination, true);
    show(Mission_panel, true);
    setMissionText(*this, "Now go to the shop counter and wait for the customers");
    setMissionTarget(*this, Counter_destination);
    runTypewriter(*this);
}

void MySuperMarketGameManager::Restart() {
    world().setTimeScale(1.0f);
    settings::SettingsStore& store = settings::store();
    // The stage picks the branch. At 1 the shop is reset, the player is sent to order and 2 is
    // stored, so the next restart goes straight to the counter. At 2 nothing is stored, so the
    // stage stays 2. Any other stage changes only the text and leaves player and customers where
    // they are.
    const int stage = store.getInt(prefs::kOrderProducts);
    if (stage == kStageAfterFirstBatch) {
        resetShop(*this);
        setMissionTarget(*this, Screen_destination);
        setMissionText(*this,
                       "There is a list of various items in the laptop for ordering,Go and order them");
        // The customers are reset at once, but the counter and the waiting list are reopened 0.3
        // seconds later by the delayed call.
        invoke<&MySuperMarketGameManager::Counter_destination_active>(kCounterReopenSeconds);
        store.setInt(prefs::kOrderProducts, kStageAfterCrackerz);
    } else if (stage == kStageAfterCrackerz) {
        resetShop(*this);
        setMissionTarget(*this, Counter_destination);
        setMissionText(*this, "Go at counter and wait for the customers");
        invoke<&MySuperMarketGameManager::Counter_destination_active_reset>(kCounterReopenSeconds);
    } else {
        setMissionText(*this, "Now you have to set the products price");
    }
    show(Congrats_panel, false);
    show(Mission_panel, true);
    runTypewriter(*this);
}

void MySuperMarketGameManager::Counter_destination_active() {
    show(Screen_destination, true);
    enableBoxCollider(Screen_destination);
    // The counter checkpoint only gets its collider back here and is not shown, because the player
    // must order at the screen first. The reset variant below shows the counter directly.
    enableBoxCollider(Counter_destination);
    reopenCounter(*this);
}

void MySuperMarketGameManager::Counter_destination_active_reset() {
    show(Counter_destination, true);
    enableBoxCollider(Counter_destination);
    reopenCounter(*this);
}
