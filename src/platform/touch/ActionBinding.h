#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/input/Action.h"

namespace touch {

using Action = input::Action;

// Binds the button on its object to an action: a key or pad button of that action presses it
// while it is shown and interactable (the on-screen control buttons carry their action
// themselves). Which button answers when several do: ControlRouter::boundButton.
class ActionBinding : public eng::Cloneable<ActionBinding> {
public:
    ENG_CLASS_INFO

    ActionBinding() = default;
    explicit ActionBinding(Action action, bool first = false) : action(action), first(first) {}

    Action action = Action::Count;
    // Answers before the other shown buttons bound to the action: a panel's over the HUD's it
    // covers (Start on the pause panel resumes, not pauses again).
    bool first = false;

    void onEnable() override;
    void onDisable() override;
};

} // namespace touch
