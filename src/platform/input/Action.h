#pragma once

#include <cstdint>

namespace input {

// The game's controls that the on-screen buttons, the keys and the game pad share.
// Close leaves a screen that offers a close button (the laptop).
enum class Action : uint8_t { PickUp, Drop, Throw, Place, Run, Jump, Mission, Way, Pause, Close, Count };

// The kind of device the player last used. The prompts name their key for it: a key on the
// keyboard, a button on the game pad, nothing for a finger, which presses the prompt itself.
enum class InputDevice : uint8_t { KeyboardMouse, Pad, Touch };

// A world service (world.setService<input::DeviceInUse>(...)), kept by the control router.
struct DeviceInUse {
    InputDevice device = InputDevice::KeyboardMouse;
};

} // namespace input
