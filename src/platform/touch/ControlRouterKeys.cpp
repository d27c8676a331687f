// The keys and the game pad: each event arrives with its row of the binding table.
#include "platform/input/SdlDevices.h"
#include "platform/touch/ControlRouter.h"
#include "platform/ui/InputField.h"

namespace touch {

namespace {

// key() rules out Walk::None before calling this, so for a named direction the result indexes a
// real slot of moveKeys_.
ControlRouter::MoveKey moveKeyOf(input::Walk walk) {
    switch (walk) {
    case input::Walk::Forward:
        return ControlRouter::MoveKey::Forward;
    case input::Walk::Back:
        return ControlRouter::MoveKey::Back;
    case input::Walk::Left:
        return ControlRouter::MoveKey::Left;
    case input::Walk::Right:
        return ControlRouter::MoveKey::Right;
    case input::Walk::None:
        break;
    }
    // Count is one past the last direction and stands for no direction at all.
    return ControlRouter::MoveKey::Count;
}

} // namespace

// Sends each event to the handler for its kind. Only an event marked as announcing changes the
// device in use, and it does so before its action runs, so whatever the action triggers already
// sees the new device.
void ControlRouter::handle(const input::DeviceEvent& event) {
    using Kind = input::DeviceEvent::Kind;
    switch (event.kind) {
    case Kind::Key:
        if (event.announces) useDevice(InputDevice::KeyboardMouse);
        key(event);
        return;
    case Kind::PadButton:
        if (event.announces) useDevice(InputDevice::Pad);
        padButton(event);
        return;
    case Kind::PadStick:
        if (event.announces) useDevice(InputDevice::Pad);
        // The stick values are stored, not summed: they hold until the next stick event or until
        // the pad goes.
        setPadMove(event.move);
        setPadLook(event.look);
        return;
    case Kind::PadAxis:
        if (event.announces) useDevice(InputDevice::Pad);
        return;
    case Kind::PadGone:
        // Without this the last deflection would stay stored after the pad has gone, with no stick
        // event to bring it back to zero.
        setPadMove({0.0f, 0.0f});
        setPadLook({0.0f, 0.0f});
        return;
    case Kind::Text:
        if (ui::InputField* field = ui::focusedInputField(world_)) field->insertText(event.text);
        return;
    case Kind::None:
        return;
    }
}

void ControlRouter::key(const input::DeviceEvent& event) {
    const input::Binding* binding = event.binding;
    if (ui::InputField* field = ui::focusedInputField(world_)) {
        // Typing: the keys edit the text and move nobody.
        if (!event.down || binding == nullptr) return;
        // Repeats are not filtered here, so a held Backspace deletes once for each repeated event.
        if (binding->edit == input::Edit::Backspace) field->backspace();
        if (binding->edit == input::Edit::End) field->endEdit();
        return;
    }
    if (binding == nullptr) return;
    // Walking and running are states, not presses, so both the key's down and its up must get
    // through. They are handled before the test below that drops releases.
    if (binding->walk != input::Walk::None) {
        setMoveKey(moveKeyOf(binding->walk), event.down);
        return;
    }
    if (binding->action == Action::Run) {
        setRunKey(event.down);
        return;
    }
    // From here on a key acts once per press: releases and repeats end here, as does a row without
    // an action.
    if (!event.down || event.repeat || binding->action == Action::Count) return;
    if (binding->releasesPointer && pointerRelease_ != nullptr) pointerRelease_(pointerReleaseContext_);
    pressAction(binding->action);
}

void ControlRouter::padButton(const input::DeviceEvent& event) {
    const input::Binding* binding = event.binding;
    if (binding == nullptr) return;
    // Run is held like a key, so its release has to be seen before releases are dropped.
    if (binding->action == Action::Run) {
        setPadRun(event.down);
        return;
    }
    if (!event.down) return;
    // The same button can have two meanings: while the pad navigates widgets its step moves or
    // presses the focus and ends here, and in the first-person view it goes on to the row's
    // action.
    if (binding->padStep != input::PadStep::None && padNavigates()) {
        switch (binding->padStep) {
        case input::PadStep::Up:
            padNavigate(PadDirection::Up);
            return;
        case input::PadStep::Down:
            padNavigate(PadDirection::Down);
            return;
        case input::PadStep::Left:
            padNavigate(PadDirection::Left);
            return;
        case input::PadStep::Right:
            padNavigate(PadDirection::Right);
            return;
        case input::PadStep::Press:
            padPressFocused();
            return;
        case input::PadStep::None:
            break;
        }
    }
    // The second action replaces the first only when no shown button offers the first. A row
    // without a second action keeps its first one even then, and pressAction() lets the body act
    // on it.
    Action action = binding->action;
    // The pad's way back also drops: on a screen with a close button it presses that.
    if (binding->orElse != Action::Count && !offers(action)) action = binding->orElse;
    if (action != Action::Count) pressAction(action);
}

} // namespace touch
