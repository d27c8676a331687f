#pragma once

#include "platform/render/SdlInput.h"

namespace app {

class DeviceInput;
class GameHost;

// What a window adds to a frame: its own requests among the device events, its size for the
// layout, and a picture of the frame. Runners without a window have none.
class FrameScreen {
public:
    virtual ~FrameScreen() = default;
    // A device event that asks the window for something: to close, to go full screen, a screenshot.
    virtual void request(render::SdlInput::Result request) = 0;
    // Whether the player closed the window: a frame then ends before the game steps.
    virtual bool closed() const = 0;
    // The window's size, into the widgets' layout and into where pointer events land.
    virtual void layout() = 0;
    virtual void draw() = 0;
    virtual void present() = 0;
};

// Where the last shown frame's time went, in milliseconds of the real clock.
struct FrameTimes {
    double step = 0.0; // the game's frame
    double draw = 0.0; // building and issuing the GL frame
    double swap = 0.0; // presenting it (with a software renderer: finishing it)
};

// One frame of the game, the same for every runner. In this order:
//   1. events    the device events since the last frame (SDL's queue, or a recording's), read into
//                the controls' router; the window's own requests go to the window
//   2. layout    the window's size
//   3. controls  the player's controls for the frame, turned as the player's settings say
//   4. step      the game's frame (GameHost::step)
//   5. draw      the scene and the widgets, when the frame is shown
//   6. present   the picture on the screen, when the frame is shown
// A runner gives it what it has: device input or none (a plain headless run, a script), a window
// or none, a step of the fixed or the real clock, and whether this frame is shown.
class GameFrame {
public:
    explicit GameFrame(GameHost& host, DeviceInput* devices = nullptr, FrameScreen* screen = nullptr)
        : host_(host), devices_(devices), screen_(screen) {}

    // Runs one frame of `seconds`, drawn and presented when `shown`. False once the window is closed
    // (a frame that finds it closed does not step).
    bool run(float seconds, bool shown = true);
    // Shows the current state without stepping the game: events, layout, draw, present.
    void show();
    // The events step alone.
    void readEvents();

    const FrameTimes& times() const { return times_; }

private:
    bool closed() const { return screen_ != nullptr && screen_->closed(); }

    GameHost& host_;
    DeviceInput* devices_;
    FrameScreen* screen_;
    FrameTimes times_;
};

} // namespace app
