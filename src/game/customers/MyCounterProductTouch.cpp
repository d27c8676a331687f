/*
 * Scans one product copy on the counter and notices when the last one is done. A tap adds the
 * product's price to the running total in the register's label and in the settings, then starts
 * Anim_stop, which beeps, takes the copy out of the lists and calls CheckIfAllProductsRemoved. The
 * copies keep no common count: the lists of the manager and the customers say what is left. When
 * these show nothing, the customers hold out their cash and Customer_cash_pause freezes them in
 * that pose.
 */
#include "game/customers/MyCounterProductTouch.h"

#include "game/customers/CheckoutCounter.h"
#include "game/customers/CheckoutHelpers.h"
#include "game/customers/CounterTap.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kCanTag = "Can";
constexpr std::string_view kMilkTag = "Milk";
constexpr std::string_view kCrackerzTag = "Crackerz";

using ObjectList = std::vector<eng::ObjectRef>;

// Erases in place the first entry that refers to the copy; a list without it is left as it is.
void removeFrom(ObjectList& list, const eng::SceneObject& copy) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const eng::ObjectRef& entry) { return entry == &copy; });
    if (it != list.end()) list.erase(it);
}

// Counts only entries that exist and are themselves switched on, so hidden or unset ones do not
// hold up the payment.
int shownIn(const ObjectList& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const eng::ObjectRef& entry) {
        const eng::SceneObject* object = entry.get();
        return object != nullptr && object->activeSelf();
    }));
}

void showLabel(const eng::Ref<ui::WorldText>& label, bool visible) {
    if (ui::WorldText* text = label.get()) text->object().setActive(visible);
}

} // namespace

const eng::ClassInfo& MyCounterProductTouch::staticClassInfo() {
    using C = MyCounterProductTouch;
    static const eng::ClassInfo info =
        eng::ClassInfo::of<C>("MyCounterProductTouch")
            .operation<&C::PerformFunction>("PerformFunction")
            .operation<&C::CheckIfAllProductsRemoved>("CheckIfAllProductsRemoved")
            .field<&C::Scanner>("Scanner");
    return info;
}

void MyCounterProductTouch::update() {
    if (tappedThisFrame(object())) PerformFunction();
}

void MyCounterProductTouch::PerformFunction() {
    CheckoutCounter* manager = CheckoutCounter::current();
    if (manager == nullptr || scan_.scanned) return;
    // Set before the animation starts, so that a second tap during the beep and the waits does not
    // add the price again.
    scan_.scanned = true;

    settings::SettingsStore& store = settings::store();
    const float sodaPrice = store.getFloat(prefs::kSodaPriceValue, 0.0f);
    const float milkPrice = store.getFloat(prefs::kMilkPriceValue, 0.0f);
    const float crackerzPrice = store.getFloat(prefs::kCrackerzPriceValue, 0.0f);

    // The register label carries no currency sign during a sale, so it reads back; the "$0.00"
    // left by the last sale does not, and the new sale starts from 0.
    ui::WorldText* liveTotal = manager->Original_single_total.get();
    float total = 0.0f;
    if (liveTotal != nullptr && !liveTotal->text.empty()) {
        float parsed = 0.0f;
        if (numfmt::parseDecimal(liveTotal->text, parsed)) total = parsed;
    }
    // The tag picks the price: with 2.50 in the label and a milk price of 1.25, a copy tagged Milk
    // makes the total 3.75. A copy with none of the three tags adds nothing.
    if (object().compareTag(kCanTag)) {
        total += sodaPrice;
    } else if (object().compareTag(kMilkTag)) {
        total += milkPrice;
    } else if (object().compareTag(kCrackerzTag)) {
        total += crackerzPrice;
    }

    if (liveTotal != nullptr) liveTotal->text = numfmt::twoDecimals(total);
    // Stored with every scan, as the soda panel takes its amount to pay from this setting when it
    // opens.
    store.setFloat(prefs::kTotalCash, total);
    store.flush();
    showLabel(manager->Dummy_single_total, false);
    showLabel(manager->Original_single_total, true);

    if (auto* animator = object().getComponent<anim::Animator>()) animator->setEnabled(true);
    startSequence(Anim_stop());
}

eng::Sequence MyCounterProductTouch::Anim_stop() {
    co_await eng::wait(kBeepDelay);
    if (audio::AudioSource* scanner = Scanner.get()) scanner->playOneShot(Beep);
    co_await eng::wait(kIntoBagSeconds);
    disableComponent<anim::Animator>(object());
    disableComponent<physics::BoxCollider>(object());
    disableComponent<outline::Outline>(object());
    // The copy must leave the lists before the check: its destruction is only due after
    // kDestroyDelay, so until then it could still be counted as shown.
    takeOutOfLists();
    world().destroy(&object(), kDestroyDelay);
    CheckIfAllProductsRemoved();
}

// The copy's tag is not looked at here, so each kind of list is searched in turn. The products'
// lists are edited in place, which does not disturb forEachCounterCustomer: it walks a copy of the
// customer list.
void MyCounterProductTouch::takeOutOfLists() {
    const eng::SceneObject& copy = object();
    CheckoutCounter* manager = CheckoutCounter::current();
    // The manager's crackers list is left as it is: nothing ever puts a copy there.
    if (manager != nullptr) removeFrom(manager->instantiatedCansList, copy);
    forEachCounterCustomer([&](eng::SceneObject&, MyCustomersController* controller) {
        if (controller != nullptr) removeFrom(controller->instantiatedCans, copy);
    });
    if (manager != nullptr) removeFrom(manager->instantiatedMilksList, copy);
    forEachCounterCustomer([&](eng::SceneObject&, MyCustomersController* controller) {
        if (controller != nullptr) removeFrom(controller->instantiatedMilks, copy);
    });
    forEachCounterCustomer([&](eng::SceneObject&, MyCustomersController* controller) {
        if (controller != nullptr) removeFrom(controller->instantiatedCrackerz, copy);
    });
}

// Runs once for each scanned copy. With a can and a milk, the first call still counts the milk,
// logs and returns; the second finds every count at 0 and starts the payment.
void MyCounterProductTouch::CheckIfAllProductsRemoved() {
    const CheckoutCounter* manager = CheckoutCounter::current();
    const MyCustomersController* first = MyCustomersController::instance;
    if (manager == nullptr || first == nullptr || MyCounterCustomerHandler::ins == nullptr) return;

    bool allScanned =
        shownIn(manager->instantiatedCansList) == 0 && shownIn(first->instantiatedCans) == 0 &&
        shownIn(manager->instantiatedMilksList) == 0 && shownIn(first->instantiatedMilks) == 0 &&
        shownIn(manager->instantiatedCrackerzList) == 0 && shownIn(first->instantiatedCrackerz) == 0;
    // One shown copy on any customer at the counter is enough to hold back the payment.
    forEachCounterCustomer([&](eng::SceneObject&, MyCustomersController* controller) {
        if (controller == nullptr) return;
        if (shownIn(controller->instantiatedCans) != 0 || shownIn(controller->instantiatedMilks) != 0 ||
            shownIn(controller->instantiatedCrackerz) != 0)
            allScanned = false;
    });

    if (!allScanned) {
        eng::Log::write(fmt::format("Active products: instantiatedCansList={}, instantiatedCans={}, "
                                    "instantiatedMilksList={}, instantiatedMilks={}",
                                    shownIn(manager->instantiatedCansList), shownIn(first->instantiatedCans),
                                    shownIn(manager->instantiatedMilksList),
                                    shownIn(first->instantiatedMilks)));
        return;
    }
    forEachCounterCustomer([](eng::SceneObject& customer, MyCustomersController* controller) {
        auto* animator = customer.getComponent<anim::Animator>();
        // A customer lacking either component is passed over and holds out no cash.
        if (controller == nullptr || animator == nullptr) return;
        animator->play("paycash");
        // This is the object cashHeldOut looks for, so from here on a tap on the payment object is
        // accepted.
        showObject(controller->Cash, true);
    });
    startSequence(Customer_cash_pause());
}

// The wait lets the pay pose play before the freeze. Taking the cash switches the animators on
// again.
eng::Sequence MyCounterProductTouch::Customer_cash_pause() {
    co_await eng::wait(kPayPauseSeconds);
    // Frozen in the pay pose, holding out the cash, until the payment is taken.
    forEachCounterCustomer([](eng::SceneObject& customer, MyCustomersController*) {
        if (auto* animator = customer.getComponent<anim::Animator>()) animator->setEnabled(false);
    });
}
