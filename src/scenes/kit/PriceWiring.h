#pragma once

// Wires a price controller to the widgets of its price panel and to its badges' texts. The
// three kinds keep their own member names for the slider, the buttons and the badges; a small
// table of member pointers per kind says which is which.

#include "game/stock/PriceController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/WorldText.h"

#include <array>
#include <vector>

namespace ui {
class Button;
class Slider;
class TextLabel;
} // namespace ui

namespace scenes {

// The widgets of one kind's price panel.
struct PricePanelWidgets {
    eng::SceneObject* panel = nullptr;
    ui::Slider* slider = nullptr;
    ui::Button* plus = nullptr;
    ui::Button* minus = nullptr;
    ui::TextLabel* price = nullptr;
    ui::TextLabel* cost = nullptr;
    ui::TextLabel* profit = nullptr;
};

// Where a kind's controller keeps its own widgets.
template <class Controller, size_t Badges> struct PriceControllerFields {
    eng::Ref<ui::Slider> Controller::*slider;
    eng::Ref<ui::Button> Controller::*plus;
    eng::Ref<ui::Button> Controller::*minus;
    std::array<eng::Ref<ui::WorldText> Controller::*, Badges> badges;
};

// The fields every price controller shares: the price, cost and profit labels.
void wirePriceTexts(PriceController& controller, const PricePanelWidgets& panel);

// Adds the kind's controller to `host`, wired to its panel and to the world texts of `badges`
// (one per badge field, in order).
template <class Controller, size_t Badges>
Controller& addPriceController(eng::SceneObject& host, const PricePanelWidgets& panel,
                               const std::vector<eng::SceneObject*>& badges,
                               const PriceControllerFields<Controller, Badges>& fields) {
    auto& controller = host.addComponent<Controller>();
    for (size_t i = 0; i < Badges; ++i)
        controller.*fields.badges[i] = badges.at(i)->getComponent<ui::WorldText>();
    controller.*fields.slider = panel.slider;
    controller.*fields.plus = panel.plus;
    controller.*fields.minus = panel.minus;
    wirePriceTexts(controller, panel);
    return controller;
}

} // namespace scenes
