/*
 * Runs one price panel: the plus and minus buttons and the slider's handler all end in
 * showAndKeep, which updates the badges and labels and writes the price to the settings. The
 * buttons go through the slider, so its handler snaps the new value first and the button then
 * shows and stores its own figure. Setup runs once, at the first activation, and fills the labels
 * before it registers a handler. Without a slider the labels are still filled, but a step does
 * nothing.
 */
#include "game/stock/PriceController.h"

#include "game/flow/NumberFormat.h"
#include "platform/engine/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

#include <cmath>

PriceController::PriceController(const PriceKind& kind) : cost(kind.cost), kind_(&kind) {}

void PriceController::onEnable() {
    // The flag keeps a panel that is hidden and shown again from registering its listeners twice,
    // which would make one press move the price by two steps.
    if (!progress_.setUp) setUp();
}

void PriceController::setUp() {
    progress_.setUp = true;
    ui::Slider* priceSlider = slider();
    if (priceSlider != nullptr) {
        // Set before the handler is registered, so the start value is not snapped.
        priceSlider->setMinValue(kMinPrice);
        priceSlider->setMaxValue(kMaxPrice);
        priceSlider->setValue(cost);
        priceSlider->setWholeNumbers(false);
    }
    UpdatePriceText(cost);
    UpdateCostText(cost);
    UpdateProfitText(cost);

    // The widgets may outlive this controller: the handlers hold a handle, not a pointer.
    const eng::Ref<PriceController> self(this);
    if (ui::Button* plus = plusButtonWidget()) {
        plus->onClick.addListener([self] {
            if (PriceController* controller = self.get()) controller->stepUp();
        });
    }
    if (ui::Button* minus = minusButtonWidget()) {
        minus->onClick.addListener([self] {
            if (PriceController* controller = self.get()) controller->stepDown();
        });
    }
    if (priceSlider != nullptr) {
        priceSlider->onValueChanged.addListener([self](float value) {
            if (PriceController* controller = self.get()) controller->snap(value);
        });
    }
}

float PriceController::UpdatePriceText(float value) {
    const std::string shown = numfmt::price(value);
    for (ui::WorldText* badge : badgeLabels()) {
        if (badge != nullptr) badge->text = shown;
    }
    if (ui::TextLabel* label = priceText.get()) label->text = shown;
    settings::SettingsStore& store = settings::store();
    store.setFloat(kind_->settingsKey, value);
    store.flush();
    return value;
}

void PriceController::UpdateCostText(float value) {
    (void)value; // the label always shows the fixed cost
    if (ui::TextLabel* label = costText.get()) label->text = numfmt::price(cost);
}

void PriceController::UpdateProfitText(float price) {
    // The result is negative when the price is below the cost: 0.50 against a cost of 0.80 gives
    // -0.30.
    if (ui::TextLabel* label = profitText.get()) label->text = numfmt::price(price - cost);
}

void PriceController::showAndKeep(float price) {
    UpdatePriceText(price);
    UpdateProfitText(price);
}

void PriceController::stepUp() {
    ui::Slider* priceSlider = slider();
    if (priceSlider == nullptr) return;
    const float raised = priceSlider->value() + increment;
    // Capped at the slider's maximum: 9.99 rises to 10.00, and a further press leaves it there.
    const float price = raised < priceSlider->maxValue() ? raised : priceSlider->maxValue();
    priceSlider->setValue(price); // the snap handler runs first, inside this call
    showAndKeep(price);
    if (!kind_->plusLogLine.empty()) eng::Log::write(kind_->plusLogLine);
}

void PriceController::stepDown() {
    ui::Slider* priceSlider = slider();
    if (priceSlider == nullptr) return;
    const float lowered = priceSlider->value() - increment;
    const float price = lowered > priceSlider->minValue() ? lowered : priceSlider->minValue();
    priceSlider->setValue(price);
    showAndKeep(price);
    if (!kind_->minusLogLine.empty()) eng::Log::write(kind_->minusLogLine);
}

void PriceController::snap(float value) {
    const float steps = value / increment;
    // Rounds to a whole number of increments: 1.237 is about 123.7 steps, which becomes 124 steps
    // and so 1.24. A snapped value snaps to itself, so a repeated call through setValue does not
    // shift the price.
    const float snapped = std::nearbyint(steps) * increment; // halves to the even step
    if (ui::Slider* priceSlider = slider()) priceSlider->setValue(snapped);
    showAndKeep(snapped);
}
