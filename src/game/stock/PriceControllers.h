/*
 * Gives each product kind a concrete class over the shared price panel. Button and slider handlers
 * forward to stepUp(), stepDown() and snap() in PriceController, and the base in turn reaches the
 * widgets through the protected overrides. A kind therefore adds only its references, its instance
 * pointer and this forwarding, while the pricing work stays in the base.
 */
#pragma once

// The price controller of each product kind: one implementation (PriceController), three
// classes with their own names for the badges, the slider, the buttons and the handlers.

#include "game/stock/PriceController.h"

class MySodaPriceController : public eng::Cloneable<MySodaPriceController, PriceController> {
public:
    // Declares the staticClassInfo() that the source file defines for this class.
    ENG_CLASS_INFO

    static MySodaPriceController* ins;

    eng::Ref<ui::WorldText> Sodapricebadge1_price;
    eng::Ref<ui::WorldText> Sodapricebadge2_price;
    eng::Ref<ui::WorldText> Sodapricebadge3_price;
    // The soda widget names end in an underscore and are registered in that form, unlike those of
    // the other two kinds.
    eng::Ref<ui::Slider> priceSlider_;
    eng::Ref<ui::Button> plusButton_;
    eng::Ref<ui::Button> minusButton_;

    // Defined in the source file because the price record it passes to the base is local to that
    // file.
    MySodaPriceController();

    void awake() override;
    void onDestroy() override;

    void OnPlusButtonClick_can() { stepUp(); }
    void OnMinusButtonClick_can() { stepDown(); }
    void OnSliderValueChanged_(float value) { snap(value); }

protected:
    std::array<ui::WorldText*, kMaxBadges> badgeLabels() const override;
    // Lets the base work on the slider without knowing the member's name, which differs between
    // kinds.
    ui::Slider* slider() const override { return priceSlider_.get(); }
    ui::Button* plusButtonWidget() const override { return plusButton_.get(); }
    ui::Button* minusButtonWidget() const override { return minusButton_.get(); }
};

class MilkPriceController : public eng::Cloneable<MilkPriceController, PriceController> {
public:
    ENG_CLASS_INFO

    static MilkPriceController* ins;

    // Only two badges, so badgeLabels() fills the third place with null.
    eng::Ref<ui::WorldText> Milkpricebadge1_price;
    eng::Ref<ui::WorldText> Milkpricebadge2_price;
    eng::Ref<ui::Slider> priceSlider;
    eng::Ref<ui::Button> plusButton;
    eng::Ref<ui::Button> minusButton;

    MilkPriceController();

    void awake() override;
    void onDestroy() override;

    void OnPlusButtonClick_milk() { stepUp(); }
    void OnMinusButtonClick_milk() { stepDown(); }
    // The slider hands over its raw value; snap() in the base brings it to whole cents.
    void OnSliderValueChanged(float value) { snap(value); }

protected:
    std::array<ui::WorldText*, kMaxBadges> badgeLabels() const override;
    ui::Slider* slider() const override { return priceSlider.get(); }
    ui::Button* plusButtonWidget() const override { return plusButton.get(); }
    ui::Button* minusButtonWidget() const override { return minusButton.get(); }
};

class CrackerzPriceController : public eng::Cloneable<CrackerzPriceController, PriceController> {
public:
    ENG_CLASS_INFO

    static CrackerzPriceController* ins;

    // Three badges fill the whole array that badgeLabels() returns, so there is no null entry by
    // design, only where a reference is empty.
    eng::Ref<ui::WorldText> Crackerzpricebadge1_price;
    eng::Ref<ui::WorldText> Crackerzpricebadge2_price;
    eng::Ref<ui::WorldText> Crackerzpricebadge3_price;
    eng::Ref<ui::Slider> priceSlider;
    eng::Ref<ui::Button> plusButton;
    eng::Ref<ui::Button> minusButton;

    CrackerzPriceController();

    void awake() override;
    void onDestroy() override;

    // The click takes no amount: the step is the base's increment of 0.01.
    void OnPlusButtonClick() { stepUp(); }
    void OnMinusButtonClick() { stepDown(); }
    void OnSliderValueChanged(float value) { snap(value); }

protected:
    std::array<ui::WorldText*, kMaxBadges> badgeLabels() const override;
    ui::Slider* slider() const override { return priceSlider.get(); }
    ui::Button* plusButtonWidget() const override { return plusButton.get(); }
    ui::Button* minusButtonWidget() const override { return minusButton.get(); }
};
