/*
 * Holds one fixed table that ties SDL key codes and game controller buttons to walking, actions,
 * text editing, focus steps and window commands, and answers lookups on it in both directions.
 * bindingOf goes from a pressed code to its row, while keyName and codeFor go from an action back
 * to a key. These lookups scan from the top and stop at the first match, so row order decides
 * which key wins when several share an action. One row can serve several uses, as Escape does for
 * pausing, ending an edit and releasing the pointer.
 */
#include "platform/input/DeviceBindings.h"

#include <SDL.h>

namespace input {

namespace {

constexpr Source kKey = Source::Key;
constexpr Source kPad = Source::PadButton;

// The first row of an action names it in the prompts; later ones are alternatives.
constexpr Binding kBindings[] = {
    {.source = kKey, .code = SDLK_w, .walk = Walk::Forward},
    {.source = kKey, .code = SDLK_UP, .walk = Walk::Forward},
    {.source = kKey, .code = SDLK_s, .walk = Walk::Back},
    {.source = kKey, .code = SDLK_DOWN, .walk = Walk::Back},
    {.source = kKey, .code = SDLK_a, .walk = Walk::Left},
    {.source = kKey, .code = SDLK_LEFT, .walk = Walk::Left},
    {.source = kKey, .code = SDLK_d, .walk = Walk::Right},
    {.source = kKey, .code = SDLK_RIGHT, .walk = Walk::Right},
    {.source = kKey, .code = SDLK_LSHIFT, .name = "Shift", .action = Action::Run},
    {.source = kKey, .code = SDLK_RSHIFT, .name = "Shift", .action = Action::Run},
    {.source = kKey, .code = SDLK_SPACE, .name = "Space", .action = Action::Jump},
    {.source = kKey, .code = SDLK_e, .name = "E", .action = Action::PickUp},
    {.source = kKey, .code = SDLK_q, .name = "Q", .action = Action::Drop},
    {.source = kKey, .code = SDLK_g, .name = "G", .action = Action::Throw},
    {.source = kKey, .code = SDLK_f, .name = "F", .action = Action::Place},
    {.source = kKey, .code = SDLK_m, .name = "M", .action = Action::Mission},
    {.source = kKey, .code = SDLK_TAB, .name = "Tab", .action = Action::Way},
    {.source = kKey,
     .code = SDLK_ESCAPE,
     .name = "Esc",
     .action = Action::Pause,
     .edit = Edit::End,
     .releasesPointer = true},
    {.source = kKey, .code = SDLK_RETURN, .edit = Edit::End},
    {.source = kKey, .code = SDLK_KP_ENTER, .edit = Edit::End},
    {.source = kKey, .code = SDLK_BACKSPACE, .edit = Edit::Backspace},
    {.source = kKey, .code = SDLK_F11, .window = WindowCommand::ToggleFullscreen},
    {.source = kKey, .code = SDLK_F12, .window = WindowCommand::Screenshot},

    {.source = kPad,
     .code = SDL_CONTROLLER_BUTTON_A,
     .name = "A",
     .action = Action::Jump,
     .padStep = PadStep::Press},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_X, .name = "X", .action = Action::PickUp},
    {.source = kPad,
     .code = SDL_CONTROLLER_BUTTON_B,
     .name = "B",
     .action = Action::Close,
     .orElse = Action::Drop},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_Y, .name = "Y", .action = Action::Place},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, .name = "RB", .action = Action::Throw},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_LEFTSHOULDER, .name = "LB", .action = Action::Run},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_LEFTSTICK, .action = Action::Run},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_START, .name = "Start", .action = Action::Pause},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_BACK, .name = "Back", .action = Action::Mission},
    {.source = kPad,
     .code = SDL_CONTROLLER_BUTTON_DPAD_UP,
     .name = "D-pad up",
     .action = Action::Way,
     .padStep = PadStep::Up},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_DPAD_DOWN, .padStep = PadStep::Down},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_DPAD_LEFT, .padStep = PadStep::Left},
    {.source = kPad, .code = SDL_CONTROLLER_BUTTON_DPAD_RIGHT, .padStep = PadStep::Right},
};

} // namespace

// The span views the static table itself, so it stays valid for the whole run.
std::span<const Binding> deviceBindings() {
    return kBindings;
}

// The source must match as well as the code, because the two number ranges overlap: in SDL the Tab
// key and the left shoulder button are both 9.
const Binding* bindingOf(Source source, int code) {
    for (const Binding& binding : kBindings) {
        if (binding.source == source && binding.code == code) return &binding;
    }
    return nullptr;
}

std::string_view keyName(Action action, InputDevice device) {
    // Count is the default of rows without an action or an alternative, so letting it through
    // would match such rows and return an unrelated name.
    if (device == InputDevice::Touch || action == Action::Count) return {};
    const Source source = device == InputDevice::Pad ? kPad : kKey;
    // Unnamed rows are passed over, and a row also answers for its orElse action. Drop on the pad
    // has no row of its own, so it gives "B" from the row whose main action is Close; Close on the
    // keyboard matches nothing and gives an empty name.
    for (const Binding& binding : kBindings) {
        if (binding.source == source && !binding.name.empty() &&
            (binding.action == action || binding.orElse == action))
            return binding.name;
    }
    return {};
}

// Unlike keyName, this accepts rows without a name. Run on the keyboard gives the left Shift,
// whose row stands before the right one.
int codeFor(Action action, Source source) {
    for (const Binding& binding : kBindings) {
        if (binding.source == source && (binding.action == action || binding.orElse == action))
            return binding.code;
    }
    return 0;
}

} // namespace input
