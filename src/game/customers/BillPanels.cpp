/*
 * Gives the shared bill panel its two concrete forms. Each constructor passes a constant face to
 * BillPanel, which later calls back through label() to reach that panel's widgets. Templates
 * bridge the two widget types, so the shared code sees only pointers to text and colour. Each
 * class also keeps a static instance pointer, handled in awake() and onDestroy().
 */
#include "game/customers/BillPanels.h"

#include "game/flow/PrefsKeys.h"
#include "game/stock/PriceControllers.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Instance.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

// The differences between the faces.
namespace {
// The flags are positional: keepsSavedPrice, paysUpToFifty, servesRegister. Panels keep a pointer
// to their face, so these constants must outlive them.
const BillFace kSodaFace{"SodaBillPanel", prefs::kTotalCash, false, false, true};
const BillFace kMilkFace{"MilkBillPanel", prefs::kMilkPriceValue, true, true, false};

// The pointers refer to the widget's own members, so use them at once and do not store them. An
// unset reference gives two nulls, which BillPanel checks for.
template <class Label> BillLabel labelOf(const eng::Ref<Label>& ref) {
    Label* widget = ref.get();
    return widget == nullptr ? BillLabel{} : BillLabel{&widget->text, &widget->color};
}

// The four labels of a face, by line.
template <class Panel, class Line> BillLabel pick(const Panel& panel, Line line) {
    switch (line) {
    case Line::AmountToPay:
        return labelOf(panel.Icecream_sold_);
    case Line::ReceivedCash:
        return labelOf(panel.Received_cash);
    case Line::ChangeDue:
        return labelOf(panel.Change_cash);
    case Line::GivingCash:
        return labelOf(panel.Giving_cash);
    }
    return {};
}

// Kept apart from sharedClassInfo() because the label members belong to the concrete panels, not
// to BillPanel.
template <class T> auto labelFields(eng::ClassInfo::Builder<T>&& builder) {
    return std::move(builder)
        .template field<&T::Icecream_sold_>("Icecream_sold_")
        .template field<&T::Received_cash>("Received_cash")
        .template field<&T::Change_cash>("Change_cash")
        .template field<&T::Giving_cash>("Giving_cash");
}
} // namespace

// Null until a panel has claimed it, so readers must check before use.
SodaBillPanel* SodaBillPanel::ins = nullptr;
MilkBillPanel* MilkBillPanel::ins = nullptr;

SodaBillPanel::SodaBillPanel() : Cloneable(kSodaFace) {}
MilkBillPanel::MilkBillPanel() : Cloneable(kMilkFace) {}

void SodaBillPanel::awake() {
    eng::claimInstance(ins, this);
}
void SodaBillPanel::onDestroy() {
    eng::releaseInstance(ins, this);
}
void MilkBillPanel::awake() {
    eng::claimInstance(ins, this);
}
void MilkBillPanel::onDestroy() {
    eng::releaseInstance(ins, this);
}

BillLabel SodaBillPanel::label(Line line) const {
    return pick(*this, line);
}
BillLabel MilkBillPanel::label(Line line) const {
    return pick(*this, line);
}

const eng::ClassInfo& SodaBillPanel::staticClassInfo() {
    using C = SodaBillPanel;
    // The builder passes through the shared members, then the labels, then this panel's own
    // controller; the result is built once, on the first call.
    static const eng::ClassInfo info =
        labelFields(sharedClassInfo(eng::ClassInfo::of<C>(kSodaFace.className)))
            .field<&C::mySodaPriceController>("mySodaPriceController");
    return info;
}

const eng::ClassInfo& MilkBillPanel::staticClassInfo() {
    using C = MilkBillPanel;
    static const eng::ClassInfo info =
        labelFields(sharedClassInfo(eng::ClassInfo::of<C>(kMilkFace.className)))
            .field<&C::milkPriceController>("milkPriceController");
    return info;
}
