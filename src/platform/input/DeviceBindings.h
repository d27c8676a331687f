#pragma once

#include "platform/input/Action.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace input {

// What a key or a pad button is for. Every key and pad button the game reads has one row in
// one table (deviceBindings()); the prompts name their keys from the same rows.
enum class Source : uint8_t { Key, PadButton };
// Held: a direction of the walk.
enum class Walk : uint8_t { None, Forward, Back, Left, Right };
// The pad on a screen of widgets (no first-person view has it): moves the focus, or presses
// the focused widget. Tried before the row's action there.
enum class PadStep : uint8_t { None, Up, Down, Left, Right, Press };
// While a text field has the focus: the keys edit the text and do nothing else.
enum class Edit : uint8_t { None, Backspace, End };
// The window's own commands, never the game's.
enum class WindowCommand : uint8_t { None, ToggleFullscreen, Screenshot };

struct Binding {
    Source source = Source::Key;
    int code = 0;               // an SDL key code, or an SDL game controller button
    std::string_view name = {}; // how a prompt names it; empty: never named
    // Run is held; the others act once per press (a key's repeats do not count).
    Action action = Action::Count;
    // Pressed instead when no shown button offers `action` (the pad's B: close, else drop).
    Action orElse = Action::Count;
    Walk walk = Walk::None;
    PadStep padStep = PadStep::None;
    Edit edit = Edit::None;
    WindowCommand window = WindowCommand::None;
    // Lets a captured mouse go before the action (Esc).
    bool releasesPointer = false;
};

std::span<const Binding> deviceBindings();
// The row of a key or pad button; null for one the game does not read.
const Binding* bindingOf(Source source, int code);
// The key (or pad button) that does `action`, as a prompt names it for `device`; empty for a
// finger, and for an action that device has no key for.
std::string_view keyName(Action action, InputDevice device);
// The first key (or pad button) of `source` bound to `action`; 0 when there is none.
int codeFor(Action action, Source source);

} // namespace input
