/*
 * Switches an object's outline and pick panel on or off together, through one helper that both
 * entry points share.
 */
#include "game/interaction/InteractableHighlight.h"

#include "game/interaction/MyPickorderboxpanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/outline/Outline.h"

namespace {

// Outline and panel are each optional; an object with only one still gets that one switched.
void setHighlight(eng::SceneObject& object, bool lit) {
    if (auto* outline = object.getComponent<outline::Outline>()) outline->setEnabled(lit);
    if (const auto* panel = object.getComponent<MyPickorderboxpanel>()) {
        if (eng::SceneObject* pickPanel = panel->Pick_product_panel.get()) pickPanel->setActive(lit);
    }
}

} // namespace

void onInteractableHighlighted(eng::SceneObject& object) {
    setHighlight(object, true);
}

void onInteractableUnhighlighted(eng::SceneObject& object) {
    setHighlight(object, false);
}
