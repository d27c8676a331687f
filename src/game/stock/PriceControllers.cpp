/*
 * Supplies what the shared price panel needs from each product kind: a constant record with its
 * cost, settings key and log lines, the badge labels to write to, and a class description that
 * exposes the members by name. Each constructor hands its record to PriceController, and the base
 * gets at the kind's badges through the badgeLabels() override. Each class also has a static
 * instance pointer of its own, claimed in awake() and released in onDestroy().
 */
#include "game/stock/PriceControllers.h"

#include "game/flow/PrefsKeys.h"
#include "platform/engine/Instance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

// The differences between the kinds. The costs are the box prices of the ordering screen.
namespace {
// PriceController keeps a pointer to its record, so the records live at namespace scope and last
// as long as the program. The cost doubles as the start price, so it has to lie between kMinPrice
// and kMaxPrice: 2.11 fits in 0.01 to 10.
const PriceKind kSodaPrice{"MySodaPriceController", 2.11f, prefs::kSodaPriceValue, "can+++", "can---"};
const PriceKind kMilkPrice{"MilkPriceController", 3.11f, prefs::kMilkPriceValue, {}, {}};
const PriceKind kCrackerzPrice{"CrackerzPriceController", 4.11f, prefs::kCrackerzPriceValue, {}, {}};
} // namespace

// One pointer per class instead of one in the base, so a soda, a milk and a crackers controller
// can be registered side by side. Each is null until awake() claims it.
MySodaPriceController* MySodaPriceController::ins = nullptr;
MilkPriceController* MilkPriceController::ins = nullptr;
CrackerzPriceController* CrackerzPriceController::ins = nullptr;

MySodaPriceController::MySodaPriceController() : Cloneable(kSodaPrice) {}
MilkPriceController::MilkPriceController() : Cloneable(kMilkPrice) {}
CrackerzPriceController::CrackerzPriceController() : Cloneable(kCrackerzPrice) {}

void MySodaPriceController::awake() {
    eng::claimInstance(ins, this);
}
// The counterpart of awake(). It passes the leaving object along with the pointer, so the helper
// can tell whether the pointer refers to this one.
void MySodaPriceController::onDestroy() {
    eng::releaseInstance(ins, this);
}
void MilkPriceController::awake() {
    eng::claimInstance(ins, this);
}
void MilkPriceController::onDestroy() {
    eng::releaseInstance(ins, this);
}
void CrackerzPriceController::awake() {
    eng::claimInstance(ins, this);
}
void CrackerzPriceController::onDestroy() {
    eng::releaseInstance(ins, this);
}

// The array is built anew from the references on each call, so it reflects what they hold at that
// moment. The raw pointers are for immediate use and carry no ownership.
std::array<ui::WorldText*, PriceController::kMaxBadges> MySodaPriceController::badgeLabels() const {
    return {Sodapricebadge1_price.get(), Sodapricebadge2_price.get(), Sodapricebadge3_price.get()};
}
// Milk has two badges while the array holds kMaxBadges, which is 3, so the last entry is null.
// Code that walks the array has to skip null entries.
std::array<ui::WorldText*, PriceController::kMaxBadges> MilkPriceController::badgeLabels() const {
    return {Milkpricebadge1_price.get(), Milkpricebadge2_price.get(), nullptr};
}
std::array<ui::WorldText*, PriceController::kMaxBadges> CrackerzPriceController::badgeLabels() const {
    return {Crackerzpricebadge1_price.get(), Crackerzpricebadge2_price.get(),
            Crackerzpricebadge3_price.get()};
}

// The strings are the names by which members are looked up, so renaming a member here means
// deciding whether its string may change too.
const eng::ClassInfo& MySodaPriceController::staticClassInfo() {
    using C = MySodaPriceController;
    // sharedClassInfo() adds the three labels all kinds have and returns the builder by value, so
    // the kind's own entries chain onto it. Being a local static, the description is built once,
    // on the first call.
    static const eng::ClassInfo info = sharedClassInfo(eng::ClassInfo::of<C>(kSodaPrice.className))
                                           .operation<&C::OnPlusButtonClick_can>("OnPlusButtonClick_can")
                                           .operation<&C::OnMinusButtonClick_can>("OnMinusButtonClick_can")
                                           .field<&C::Sodapricebadge1_price>("Sodapricebadge1_price")
                                           .field<&C::Sodapricebadge2_price>("Sodapricebadge2_price")
                                           .field<&C::Sodapricebadge3_price>("Sodapricebadge3_price")
                                           .field<&C::priceSlider_>("priceSlider_")
                                           .field<&C::plusButton_>("plusButton_")
                                           .field<&C::minusButton_>("minusButton_");
    return info;
}

const eng::ClassInfo& MilkPriceController::staticClassInfo() {
    using C = MilkPriceController;
    // Two badge fields here, in step with the two that badgeLabels() returns; a further badge
    // would have to be added in both places.
    static const eng::ClassInfo info = sharedClassInfo(eng::ClassInfo::of<C>(kMilkPrice.className))
                                           .operation<&C::OnPlusButtonClick_milk>("OnPlusButtonClick_milk")
                                           .operation<&C::OnMinusButtonClick_milk>("OnMinusButtonClick_milk")
                                           .field<&C::Milkpricebadge1_price>("Milkpricebadge1_price")
                                           .field<&C::Milkpricebadge2_price>("Milkpricebadge2_price")
                                           .field<&C::priceSlider>("priceSlider")
                                           .field<&C::plusButton>("plusButton")
                                           .field<&C::minusButton>("minusButton");
    return info;
}

const eng::ClassInfo& CrackerzPriceController::staticClassInfo() {
    using C = CrackerzPriceController;
    // The crackers handlers are registered without a product suffix, unlike those of soda and
    // milk.
    static const eng::ClassInfo info = sharedClassInfo(eng::ClassInfo::of<C>(kCrackerzPrice.className))
                                           .operation<&C::OnPlusButtonClick>("OnPlusButtonClick")
                                           .operation<&C::OnMinusButtonClick>("OnMinusButtonClick")
                                           .field<&C::Crackerzpricebadge1_price>("Crackerzpricebadge1_price")
                                           .field<&C::Crackerzpricebadge2_price>("Crackerzpricebadge2_price")
                                           .field<&C::Crackerzpricebadge3_price>("Crackerzpricebadge3_price")
                                           .field<&C::priceSlider>("priceSlider")
                                           .field<&C::plusButton>("plusButton")
                                           .field<&C::minusButton>("minusButton");
    return info;
}
