#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

#include <array>
#include <string_view>

namespace ui {
class Button;
class Slider;
class TextLabel;
class WorldText;
} // namespace ui

// What sets the three price controllers apart besides their member names.
struct PriceKind {
    std::string_view className;
    float cost;                   // purchase cost of one item, also the start price
    std::string_view settingsKey; // where the selling price is kept
    std::string_view plusLogLine; // empty: nothing logged
    std::string_view minusLogLine;
};

// The price panel of one product kind: a slider between 0.01 and 10 snapped to whole cents,
// plus and minus buttons a cent at a time, and labels for the price, the cost and the profit.
// Every change shows on the kind's price badges and is saved and flushed at once.
//
// MySodaPriceController, MilkPriceController and CrackerzPriceController share this
// implementation and keep their own names for the badges, the slider, the buttons and the
// handlers.
class PriceController : public eng::Behaviour {
public:
    static constexpr float kMinPrice = 0.01f;
    static constexpr float kMaxPrice = 10.0f;
    static constexpr size_t kMaxBadges = 3;

    eng::Ref<ui::TextLabel> costText;
    eng::Ref<ui::TextLabel> profitText;
    eng::Ref<ui::TextLabel> priceText;
    const float increment = 0.01f;
    const float cost;

    void onEnable() override;

    float UpdatePriceText(float value);
    void UpdateCostText(float value);
    void UpdateProfitText(float price);

    const PriceKind& kind() const { return *kind_; }

protected:
    explicit PriceController(const PriceKind& kind);

    // The kind's own fields, by role.
    virtual std::array<ui::WorldText*, kMaxBadges> badgeLabels() const = 0;
    virtual ui::Slider* slider() const = 0;
    virtual ui::Button* plusButtonWidget() const = 0;
    virtual ui::Button* minusButtonWidget() const = 0;

    // The handlers' shared work.
    void stepUp();
    void stepDown();
    void snap(float value);

    template <class T> static auto sharedClassInfo(eng::ClassInfo::Builder<T>&& builder) {
        return std::move(builder)
            .template field<&T::costText>("costText")
            .template field<&T::profitText>("profitText")
            .template field<&T::priceText>("priceText");
    }

private:
    void setUp();
    void showAndKeep(float price);

    const PriceKind* kind_;
    // A copy has the scene's references; it sets itself up again when it first becomes active.
    struct Progress {
        bool setUp = false;
    };
    eng::RunState<Progress> progress_;
};
