#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawableSize.h"

#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
    std::string title = "Supermarket";
    int width = 1280; // in screen coordinates; the drawable may be larger on high-DPI screens
    int height = 720;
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

    void swap();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    // Size of the GL drawable in pixels (the window's size times its display scale), as the
    // window system has it now, whatever SDL was told (render/DrawableSize.h).
    eng::Vec2 drawableSize() const;
    // The same in screen coordinates, the space of mouse events.
    eng::Vec2 windowSize() const;
    bool gles() const { return gles_; }
    // "OpenGL ES 3.2 Mesa ..." and the like, for logs.
    const std::string& versionString() const { return version_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    DrawableSize drawable_;
    std::string version_;
};

} // namespace render
