#pragma once

#include "platform/engine/Math.h"

namespace fpkit {

// What the player asks of the first-person body this frame, whatever device it came from
// (on-screen stick and look pad, mouse and keyboard, game pad). A world service
// (world.setService<fpkit::PlayerControls>(&controls)) filled by the platform's controls
// before each frame; without one the player stands still.
struct PlayerControls {
    eng::Vec2 move{0.0f}; // x to the right, y forwards; length at most 1
    eng::Vec2 look{0.0f}; // degrees to turn this frame: x to the right, y upwards
    bool run = false;     // held
    // Pressed since the last frame.
    bool jump = false;
    bool pickUp = false;
    bool drop = false;
    bool throwObject = false;

    void clearPresses() { jump = pickUp = drop = throwObject = false; }
};

} // namespace fpkit
