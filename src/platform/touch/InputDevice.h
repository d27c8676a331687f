#pragma once

#include <cstdint>

namespace touch {

// The kind of device the player last used. The prompts name their key for it: a key on the
// keyboard, a button on the game pad, nothing for a finger, which presses the prompt itself.
enum class InputDevice : uint8_t { KeyboardMouse, Pad, Touch };

// A world service (world.setService<touch::DeviceInUse>(...)), kept by the control router.
struct DeviceInUse {
    InputDevice device = InputDevice::KeyboardMouse;
};

} // namespace touch
