/*
 * Turns SDL keyboard, controller and text events into DeviceEvents, looking keys and buttons up
 * through bindingOf. Stick axes arrive one per event, so their filtered values collect in padMove_
 * and padLook_ between calls. One controller at a time is held open, from its added event until
 * its removal or the destructor.
 */
#include "platform/input/SdlDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace input {

namespace {

constexpr float kPadDeadZone = 0.18f;

// Rescales what lies past the dead zone, so the output starts from 0 at its edge instead of
// jumping to 0.18: raw 16384 is about 0.5 and gives (0.5 - 0.18) / 0.82, about 0.39. Raw -32768
// divides to just below -1, which the clamp catches.
float axisValue(int16_t raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    if (std::abs(v) < kPadDeadZone) return 0.0f;
    return std::clamp((v - std::copysign(kPadDeadZone, v)) / (1.0f - kPadDeadZone), -1.0f, 1.0f);
}

} // namespace

SdlDevices::~SdlDevices() {
    if (pad_ != nullptr) SDL_GameControllerClose(pad_);
}

DeviceEvent SdlDevices::translate(const SDL_Event& event) {
    DeviceEvent out;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.kind = DeviceEvent::Kind::Key;
        out.down = event.type == SDL_KEYDOWN;
        out.repeat = event.key.repeat != 0;
        out.binding = bindingOf(Source::Key, event.key.keysym.sym);
        out.announces = out.down;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out.kind = DeviceEvent::Kind::PadButton;
        out.down = event.type == SDL_CONTROLLERBUTTONDOWN;
        out.binding = bindingOf(Source::PadButton, event.cbutton.button);
        out.announces = out.down;
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const float v = axisValue(event.caxis.value);
        out.announces = v != 0.0f;
        out.kind = DeviceEvent::Kind::PadStick;
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            padMove_.x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            padMove_.y = -v; // SDL's y runs down
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            padLook_.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            padLook_.y = -v;
            break;
        default:
            out.kind = DeviceEvent::Kind::PadAxis;
            break;
        }
        out.move = padMove_;
        out.look = padLook_;
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (pad_ == nullptr) pad_ = SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here `which` is an instance id, not the device index of the added event, so it is
        // compared with the open pad's own id; another pad leaving changes nothing.
        if (pad_ != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == event.cdevice.which) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            out.kind = DeviceEvent::Kind::PadGone;
        }
        break;
    case SDL_TEXTINPUT:
        out.kind = DeviceEvent::Kind::Text;
        out.text = event.text.text;
        break;
    default:
        break;
    }
    return out;
}

} // namespace input
