#pragma once

#include "platform/engine/Math.h"
#include "platform/input/DeviceBindings.h"

#include <cstdint>

union SDL_Event;
struct _SDL_GameController;

namespace input {

// One key, pad or text event in the game's terms: which row of the binding table it hit.
struct DeviceEvent {
    enum class Kind : uint8_t {
        None, // not a key, pad or text event (the mouse, fingers and the window are not)
        Key,  // a key went down or up
        PadButton,
        PadStick, // a stick moved: `move` and `look` are both sticks now, past the dead zone
        PadAxis,  // another axis (a trigger): it only says the pad is in use
        PadGone,  // the pad was unplugged: its sticks are let go
        Text,     // typed text for the focused field
    };
    Kind kind = Kind::None;
    bool down = false;
    bool repeat = false;
    // The player picked this device up now (a key or button going down, a stick off its rest).
    bool announces = false;
    const Binding* binding = nullptr; // null: a key or button the game does not read
    eng::Vec2 move{0.0f};
    eng::Vec2 look{0.0f};
    const char* text = nullptr; // Text: UTF-8 inside the SDL event, valid while it is
};

// Translates SDL's keyboard, game controller and text events through the binding table, and
// opens the first game pad plugged in.
class SdlDevices {
public:
    SdlDevices() = default;
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    DeviceEvent translate(const SDL_Event& event);

private:
    _SDL_GameController* pad_ = nullptr;
    eng::Vec2 padMove_{0.0f};
    eng::Vec2 padLook_{0.0f};
};

} // namespace input
