#pragma once

#include "platform/ads/ScreenModel.h"
#include "platform/input/SdlDevices.h"
#include "platform/render/SdlInput.h"
#include "platform/touch/ControlRouter.h"

#include <functional>
#include <vector>

namespace eng {
class World;
}

namespace app {

class Recorder;
class RecordingReader;

// The road of a hand into the game, shared by the window and the headless runs that take
// device events: SDL's event queue; keys, pads and text translated by the input layer's binding
// table, the mouse, fingers and the window's own events by SdlInput; all of it into the control
// router, which composes each frame's player controls. Headless it needs only SDL's event subsystem (its
// owner starts it), so events pushed with SDL_PushEvent (by the hand bot or a test) take the same road as a
// window's.
class DeviceInput {
public:
    explicit DeviceInput(eng::World& world);
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Reads every queued event against what the ad network shows now (its buttons take the
    // presses that land on them); results other than Handled go to `onResult`.
    void pump(const std::function<void(render::SdlInput::Result)>& onResult = {});
    // One event on that road, read now (a test's or a window's own loop).
    render::SdlInput::Result handle(const SDL_Event& event);
    // The controls for the frame about to run, turned as the player's settings say.
    void beginFrame(float dt);
    // Writes every device event read from now on, stamped with the frame it was read in.
    void recordTo(Recorder* recorder) { recorder_ = recorder; }
    // Plays the events of this recording (kept by the caller) instead of the queue's, each before
    // the frame it was read in, reading them as they come; of the queue's own only the window's
    // close still counts.
    void replay(RecordingReader* recording) { replay_ = recording; }
    // The frames begun so far.
    long long frames() const { return frames_; }

    render::SdlInput& sdl() { return sdl_; }
    touch::ControlRouter& router() { return router_; }

private:
    eng::World& world_;
    touch::ControlRouter router_;
    input::SdlDevices devices_;
    render::SdlInput sdl_;
    adsdk::ScreenModel ads_;
    Recorder* recorder_ = nullptr;
    RecordingReader* replay_ = nullptr;
    long long frames_ = 0;
};

} // namespace app
