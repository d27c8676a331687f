#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace ui {

// A push button. It draws as a tinted rectangle (or `sprite`); its caption is a child
// TextLabel. The renderer greys it out while not interactable.
class Button : public eng::Cloneable<Button, Selectable> {
public:
    ENG_CLASS_INFO

    Color color = Color::kWhite;
    std::string sprite;
    Event<> onClick;

    // The one path every press takes: runs onClick if the button is shown and interactable.
    // Returns whether it ran.
    bool click();

    void pressAt(eng::Vec2 screenPoint) override;
};

} // namespace ui
