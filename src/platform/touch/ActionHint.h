#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/InputDevice.h"

#include <string>

namespace ui {
class TextLabel;
}

namespace touch {

// Keeps a prompt's caption naming the key of its action for the device the player uses, as the
// binding table names it (input::keyName): "Pick up (E)" at the keyboard, "Pick up (X)" on the
// pad, "Pick up" on a touch screen (and where no device is known). The caption is written only
// when the device changes.
class ActionHint : public eng::Cloneable<ActionHint, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    Action action = Action::PickUp;
    eng::Ref<ui::TextLabel> caption;
    std::string text; // the caption without a key

    void update() override;

private:
    int shownFor_ = -1; // the device the caption names a key for; -1 before the first frame
};

} // namespace touch
