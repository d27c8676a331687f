#pragma once

#include "app/GameFrame.h"
#include "app/GameHost.h"
#include "app/Options.h"

#include <memory>
#include <string>

namespace render {
struct FrameStats;
}
namespace ui {
class Widget;
}

namespace app {

class ReplayFile;

// The game in a window: SDL2 window with a GL 3.3 core or GLES 3.0 context, the renderer and
// widget painter, SDL_mixer sound, and mouse, keyboard, touch and game-pad input through the
// on-screen controls' router. Owns what the host lacks for that (input state, physics).
//
// Frames can be driven by the real clock (run) or one at a time with a given step (frame),
// as the scripted runner does; saveScreenshot draws the current state and writes it as PNG.
class WindowedSession {
public:
    WindowedSession(GameHost& host, const Options& options);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // Opens the window; false with the reason (no display, no GL context) otherwise.
    bool open(std::string& error);
    // The game's frame (GameFrame) in the window: handles pending events, steps the game by
    // `seconds` and, when `shown`, draws and presents it. False once the player closed the window.
    bool frame(float seconds, bool shown = true);
    // Draws the current state to the window without stepping the game.
    void present();
    // One frame stepped by the real time since the last one (at most 0.1 s).
    bool frameOnRealClock();
    // Plays on the real clock until the window closes (or `seconds` of play have passed).
    int run(double seconds);

    // Draws the current state (without stepping) and saves it; false with the reason.
    bool saveScreenshot(const std::string& path, std::string& error);
    bool saveScreenshot(const std::string& path);

    const render::FrameStats& stats() const;
    const FrameTimes& times() const;
    // Whether the mouse is captured for looking.
    bool pointerCaptured() const;
    // The widget the game pad's focus rests on, if any.
    const ui::Widget* padFocus();
    // The window's framebuffer size in pixels.
    float framebufferWidth() const;
    float framebufferHeight() const;
    // The window's size in the coordinates of its mouse events.
    eng::Vec2 windowSize() const;
    // Touch, mouse and key input as the window would deliver it (tests inject SDL events).
    void pumpEvents();

    // Writes the device events read from now on to `path` (false with the reason); from then
    // on every frame steps the fixed 1/60 s, so that a replay steps as the run did.
    bool record(const std::string& path, std::string& error);
    // Ends the recording with the frames stepped; false with the reason.
    bool finishRecording(int sales, int batches, std::string& error);
    // Plays the recording's events (kept by the caller) instead of the window's, mapped as in
    // the recorded window's size.
    void replay(ReplayFile& recording);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace app
