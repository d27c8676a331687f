/*
 * Runs the giving of change for one sale, from the panel's opening to the confirmed amount.
 * Opening reads the amount to pay from the settings, draws a random cash amount and writes both,
 * with the change due, into the labels. The value buttons then move a running sum and a stack of
 * added values, kept together in payment_. UpdateGivingCashDisplay follows each change of the sum
 * and compares it with the change due read back from the label, so that label has to be written
 * first. A right confirm books the sale, then switches the panel off.
 */
#include "game/customers/BillPanel.h"

#include "game/customers/CheckoutCounter.h"
#include "game/customers/CheckoutHelpers.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Above the sale total, the customer hands over a note between these.
constexpr float kSaleCashAboveMin = 100.0f;
constexpr float kSaleCashAboveMax = 120.0f;
// For the milk counter: at most this much more, and never above the same amount in all.
constexpr float kMilkCashLimit = 50.0f;

void showLabel(const eng::Ref<ui::WorldText>& label, bool visible) {
    if (ui::WorldText* text = label.get()) text->object().setActive(visible);
}

} // namespace

BillPanel::BillPanel(const BillFace& face) : face_(&face) {}

// At 100 the tolerance is 0.0001, so amounts a cent apart stay different while float noise passes.
// The tiny floor is for zero: two zeros differ by 0, and the strict comparison would fail against
// a tolerance of 0.
bool BillPanel::approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

void BillPanel::onEnable() {
    const float amountToPay = settings::store().getFloat(face_->amountKey, 0.0f);
    showAmount(Line::AmountToPay, amountToPay);
    // The values added for an earlier sale stay on the stack; only the sum starts again.
    payment_.givingCash = 0.0f;
    eng::Random& random = world().random();
    float received = 0.0f;
    if (face_->paysUpToFifty) {
        // An amount of 30 gives a range from 30 to min(80, 50), so 30 to 50.
        received = random.range(amountToPay, std::min(amountToPay + kMilkCashLimit, kMilkCashLimit));
    } else {
        received = random.range(amountToPay + kSaleCashAboveMin, amountToPay + kSaleCashAboveMax);
    }
    showAmount(Line::ReceivedCash, received);
    if (face_->keepsSavedPrice) savedPrice = amountToPay;
    const float paid = face_->keepsSavedPrice ? savedPrice : amountToPay;
    showAmount(Line::ChangeDue, received - paid);
    // Comes last, because the colour depends on the change due just written.
    UpdateGivingCashDisplay();
}

// Also runs when AddOne switches the panel off. Both faces share the clean-up of a running clear;
// only the register's goes on to zero the live total and the stored sale total.
void BillPanel::onDisable() {
    // A clear cut short by closing must not leave every button shut out for good.
    stopAllSequences();
    payment_.resetting = false;
    if (!face_->servesRegister) return;
    if (const CheckoutCounter* manager = CheckoutCounter::current()) {
        if (ui::WorldText* liveTotal = manager->Original_single_total.get())
            liveTotal->text = numfmt::price(0.0f);
    }
    settings::SettingsStore& store = settings::store();
    store.setFloat(prefs::kTotalCash, 0.0f);
    store.flush();
}

void BillPanel::AddOne() {
    if (payment_.resetting) return;
    const float changeDue = shownChangeDue();
    UpdateGivingCashDisplay();
    // Equality is tested first, so a sum a hair above or below the change due counts as right and
    // not as too high or too low.
    const bool right = approximately(payment_.givingCash, changeDue);
    if (!right && payment_.givingCash > changeDue) {
        showObject(Changeis_high, true);
        return;
    }
    if (!right && payment_.givingCash < changeDue) {
        showObject(Enough_change, true);
        return;
    }
    showObject(Congrats, true);
    // The manager books "TotalCash" now, before closing the register's panel clears it.
    if (CheckoutCounter* manager = CheckoutCounter::current()) manager->Bill_ok();
    if (face_->servesRegister) handBackRegister();
    object().setActive(false);
}

void BillPanel::handBackRegister() const {
    const CheckoutCounter* manager = CheckoutCounter::current();
    if (manager == nullptr) return;
    showObject(manager->Sodacan_billcurrency_panel, false);
    showObject(manager->Dummytotal_bill, true);
    showLabel(manager->Dummy_single_total, true);
    showObject(manager->Original_sodacash_screen, false);
    showLabel(manager->Original_single_total, false);
}

void BillPanel::AddFive() {
    if (!payment_.resetting) AddCash(kFive);
}

void BillPanel::AddTen() {
    if (!payment_.resetting) AddCash(kTen);
}

void BillPanel::AddCustom(float amount) {
    if (!payment_.resetting) AddCash(amount);
}

void BillPanel::AddCash(float amount) {
    payment_.givingCash += amount;
    payment_.addedValues.push_back(amount);
    UpdateGivingCashDisplay();
    if (audio::AudioSource* source = Coins_flip.get()) {
        source->clip = Coinsflip;
        source->play();
    }
}

// Values from an earlier sale can still be on the stack while the sum is 0, so taking back a 10
// would give -10; the clamp holds it at 0. With an empty stack nothing is taken.
void BillPanel::RemoveLastAddedValue() {
    if (payment_.resetting) return;
    if (!payment_.addedValues.empty()) {
        payment_.givingCash -= payment_.addedValues.back();
        payment_.addedValues.pop_back();
    }
    if (payment_.givingCash < 0.0f) payment_.givingCash = 0.0f;
    UpdateGivingCashDisplay();
}

void BillPanel::ResetCash() {
    if (payment_.addedValues.empty() || payment_.resetting) return;
    startSequence(ResetValuesSequence());
}

// Values 5, 10 and 5 show 15, 5 and 0, one step every kClearStepSeconds. The resetting flag stays
// set through the last wait and shuts out the buttons, so nothing is pushed on the stack during
// the loop.
eng::Sequence BillPanel::ResetValuesSequence() {
    payment_.resetting = true;
    while (!payment_.addedValues.empty()) {
        const float value = payment_.addedValues.back();
        payment_.addedValues.pop_back();
        payment_.givingCash = std::max(payment_.givingCash - value, 0.0f);
        UpdateGivingCashDisplay();
        co_await eng::wait(kClearStepSeconds);
    }
    payment_.resetting = false;
}

void BillPanel::UpdateGivingCashDisplay() {
    showAmount(Line::GivingCash, payment_.givingCash);
    const float changeDue = shownChangeDue();
    const BillLabel giving = label(Line::GivingCash);
    if (giving.color == nullptr) return;
    if (approximately(payment_.givingCash, changeDue)) {
        *giving.color = ui::Color::kGreen;
    } else if (changeDue < payment_.givingCash) {
        *giving.color = ui::Color::kRed;
    } else {
        *giving.color = ui::Color::kYellow;
    }
}

void BillPanel::showAmount(Line line, float amount) const {
    const BillLabel target = label(line);
    if (target.text != nullptr) *target.text = numfmt::price(amount);
}

float BillPanel::shownChangeDue() const {
    // The label shows "$" and the rounded amount; the check works on what the player sees.
    const BillLabel change = label(Line::ChangeDue);
    // An empty text counts as no change due and would put substr(1) out of range. "$12.35" loses
    // its first character and reads back as 12.35; a text that does not parse gives 0.
    if (change.text == nullptr || change.text->empty()) return 0.0f;
    float value = 0.0f;
    return numfmt::parseDecimal(change.text->substr(1), value) ? value : 0.0f;
}
