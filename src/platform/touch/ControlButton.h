#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/RunState.h"
#include "platform/input/Action.h"
#include "platform/touch/NoFinger.h"
#include "platform/ui/Button.h"

namespace touch {

using Action = input::Action;

// An on-screen button for one action. A press clicks it like any button (its onClick runs:
// scenes bind the game's operations there) and also reaches the first-person body; Run and
// Jump are read while the finger stays on the button.
class ControlButton : public eng::Cloneable<ControlButton, ui::Button> {
public:
    ENG_CLASS_INFO

    ControlButton() = default;
    explicit ControlButton(Action action) : action(action) {}

    Action action = Action::PickUp;

    // Run and Jump act the moment a finger lands; the other actions wait for it to lift.
    bool actsOnLanding() const { return action == Action::Run || action == Action::Jump; }
    bool held() const { return touch_.finger != kNoFinger; }
    int finger() const { return touch_.finger; }
    void hold(int finger) { touch_.finger = finger; }
    void release() { touch_.finger = kNoFinger; }
    // Presses since the last call, then starts counting afresh.
    int takePresses();

    void pressAt(eng::Vec2 screenPoint) override;
    void onEnable() override;
    void onDisable() override;

private:
    // A copy has the action, not the finger.
    struct Touch {
        int finger = kNoFinger;
        int presses = 0;
    };
    eng::RunState<Touch> touch_;
};

} // namespace touch
