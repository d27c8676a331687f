#include "platform/render/Window.h"

#include "platform/render/DrawableSize.h"
#include "platform/render/Gl.h"
#include "platform/render/WindowManagerCheck.h"

#include <SDL.h>

#include <algorithm>

// The system's GL, X11, sound and D-Bus libraries keep some allocations until the process ends;
// the leak checker of sanitized builds is told not to count them against the game (every
// program that opens a window links this file).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libX11.so\n"
           "leak:libXext.so\nleak:libdbus-1.so\nleak:libasound.so\nleak:libpulse\nleak:libxcb\n"
           "leak:libEGL_mesa\n";
}

namespace render {

Window::~Window() {
    close();
}

bool Window::open(const WindowOptions& options, std::string& error) {
    close();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display could be opened: ") + SDL_GetError();
            return false;
        }
    }
    gles_ = options.gles;
    SDL_GL_ResetAttributes();
    if (gles_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    ScreenBox box{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                  options.width, options.height};
    SDL_Rect usable{};
    const bool fit =
        options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    // The frame is not known before the window manager has framed the window: fitted without
    // one first, then once more with it.
    if (fit) box = placeWindow(options.width, options.height, {usable.x, usable.y, usable.w, usable.h}, {});
    window_ = SDL_CreateWindow(options.title.c_str(), box.x, box.y, box.width, box.height, flags);
    if (window_ == nullptr) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, std::min(kMinimumWindowWidth, box.width),
                             std::min(kMinimumWindowHeight, box.height));
    // A window manager tells the frame's size a little after it framed the window.
    constexpr int kFramesToWaitForTheFrame = 120;
    framesToFit_ = fit && !fitIntoFrame() ? kFramesToWaitForTheFrame : 0;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error = std::string(gles_ ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
                SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const char* missing = nullptr;
    if (!gl::load(missing)) {
        error = std::string("the GL driver lacks ") + missing;
        close();
        return false;
    }
    drawable_.load();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    version_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    return true;
}

// True once the window and its frame are fitted, or where nothing is left to fit.
bool Window::fitIntoFrame() {
    FrameBorders frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0))
        return false;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0)
        return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const ScreenBox box = placeWindow(w, h, {usable.x, usable.y, usable.w, usable.h}, frame);
    if (box.width != w || box.height != h) SDL_SetWindowSize(window_, box.width, box.height);
    SDL_SetWindowPosition(window_, box.x, box.y);
    return true;
}

void Window::settle() {
    if (framesToFit_ == 0 || window_ == nullptr) return;
    --framesToFit_;
    if (fullscreen_ || fitIntoFrame()) framesToFit_ = 0;
}

void Window::close() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // The video subsystem stays up until the process ends: shutting it down unloads the GL
    // driver, and a second window in the same process (tests) would load it all over again.
    fullscreen_ = false;
    coveringByHand_ = false;
}

void Window::swap() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
    if (window_ == nullptr) return;
    if (!fullscreen_) {
        beforeFullscreen_ = windowedBox();
        fullscreen_ = true;
        coveringByHand_ = !windowManagerGrantsFullScreen(window_);
        SDL_Rect display{};
        if (coveringByHand_ &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
            // Nothing would act on a full-screen request: the window is made the display's size.
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            SDL_RaiseWindow(window_);
        } else {
            coveringByHand_ = false;
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return;
    }
    fullscreen_ = false;
    if (!coveringByHand_) {
        SDL_SetWindowFullscreen(window_, 0); // SDL puts the window back where it was
        return;
    }
    coveringByHand_ = false;
    SDL_SetWindowSize(window_, beforeFullscreen_.width, beforeFullscreen_.height);
    SDL_SetWindowPosition(window_, beforeFullscreen_.x, beforeFullscreen_.y);
}

ScreenBox Window::windowedBox() const {
    if (window_ == nullptr) return {};
    if (fullscreen_) return beforeFullscreen_;
    ScreenBox box;
    SDL_GetWindowPosition(window_, &box.x, &box.y);
    SDL_GetWindowSize(window_, &box.width, &box.height);
    return box;
}

eng::Vec2 Window::drawableSize() const {
    return drawable_.of(window_);
}

eng::Vec2 Window::windowSize() const {
    if (window_ == nullptr) return eng::Vec2(0.0f);
    // The real drawable in SDL's screen coordinates: SDL's own ratio between the two still
    // holds where its record of the size does not.
    int w = 0, h = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    const eng::Vec2 drawable = drawableSize();
    if (pixelsW <= 0 || pixelsH <= 0) return {static_cast<float>(w), static_cast<float>(h)};
    return {drawable.x * static_cast<float>(w) / static_cast<float>(pixelsW),
            drawable.y * static_cast<float>(h) / static_cast<float>(pixelsH)};
}

} // namespace render
