#pragma once

// SDL events as the devices send them, for the tests that play through the window's input road
// (SdlInput, the control router): one event each, pushed into SDL's queue.
#include "platform/engine/Math.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace testapp {

inline void pushEvent(SDL_Event& event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void pushKey(SDL_Keycode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    pushEvent(event);
}

// The left button at a window point (y down from the top).
inline void pushMouseButton(bool down, eng::Vec2 windowPoint) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(windowPoint.x);
    event.button.y = static_cast<int>(windowPoint.y);
    pushEvent(event);
}

// A finger at a layout point (origin bottom left) of a screen of that size, as SDL reports it
// (0..1, y down).
inline void pushFinger(Uint32 type, SDL_FingerID finger, eng::Vec2 layoutPoint, eng::Vec2 screen) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = layoutPoint.x / screen.x;
    event.tfinger.y = 1.0f - layoutPoint.y / screen.y;
    event.tfinger.pressure = 1.0f;
    pushEvent(event);
}

inline void pushPadButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = button;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    pushEvent(event);
}

} // namespace testapp
