#pragma once

#include <string_view>

namespace ui {

class Widget;

enum class PressStatus {
    Pressed,         // the widget acted on the press
    NothingThere,    // no widget catches presses at that point
    NotPressable,    // the widget on top does not act on presses (a panel, an image)
    Hidden,          // the widget is not shown
    NotInteractable, // the widget is shown but switched off for input
};

// What became of a press, for runners and scripts to report.
struct PressResult {
    PressStatus status = PressStatus::NothingThere;
    // The widget the press reached (the one that acted, or the one that stopped it).
    Widget* widget = nullptr;

    bool pressed() const { return status == PressStatus::Pressed; }
    explicit operator bool() const { return pressed(); }
    std::string_view reason() const {
        switch (status) {
        case PressStatus::Pressed:
            return "pressed";
        case PressStatus::NothingThere:
            return "nothing there takes presses";
        case PressStatus::NotPressable:
            return "the widget does not take presses";
        case PressStatus::Hidden:
            return "the widget is hidden";
        case PressStatus::NotInteractable:
            return "the widget is not interactable";
        }
        return "unknown";
    }
};

} // namespace ui
