#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawableSize.h"
#include "platform/render/WindowPlacement.h"

#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
    std::string title = "Supermarket";
    int width = 1280; // in screen coordinates; the drawable may be larger on high-DPI screens
    int height = 720;
    // Shrinks the window, with its frame, into the display's usable area (a size the player
    // named is opened as it is).
    bool fitDisplay = false;
    bool gles = false; // an OpenGL ES 3.0 context (the phone path) instead of 3.3 core
    bool vsync = true;
    bool hidden = false; // tests draw into a window nobody needs to see
};

// The game's SDL window with its GL context, current on the calling thread.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its context and loads GL. On failure returns false with the reason
    // in `error` and leaves nothing open.
    bool open(const WindowOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Call once a frame, after the events are read: a window fitted to the display is fitted
    // again, frame and all, once the window manager has told the size of the frame it drew.
    void settle();
    void swap();
    // Full screen on the window's display. Where no window manager acts on the request (an X
    // display without one) the window itself is moved and sized to cover the display.
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The window's place and size out of full screen, in screen coordinates.
    ScreenBox windowedBox() const;

    // Size of the GL drawable in pixels (the window's size times its display scale), as the
    // window system has it now, whatever SDL was told (render/DrawableSize.h).
    eng::Vec2 drawableSize() const;
    // The same in screen coordinates, the space of mouse events.
    eng::Vec2 windowSize() const;
    bool gles() const { return gles_; }
    // "OpenGL ES 3.2 Mesa ..." and the like, for logs.
    const std::string& versionString() const { return version_; }

private:
    bool fitIntoFrame();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool coveringByHand_ = false; // full screen as a window sized to the display
    int framesToFit_ = 0;         // frames left to wait for the window manager's frame
    ScreenBox beforeFullscreen_;
    DrawableSize drawable_;
    std::string version_;
};

} // namespace render
