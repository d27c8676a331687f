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
    explicit ActionBinding(Action action) : action(action) {}

    Action action = Action::Count;

    void onEnable() override;
    void onDisable() override;
};

} // namespace touch
