#include "platform/render/Window.h"

#include "platform/render/DrawableSize.h"
#include "platform/render/Gl.h"

#include <SDL.h>

// The system's GL, X11, sound and D-Bus libraries keep some allocations until the process ends;
// the leak checker of sanitized builds is told not to count them against the game (every
// program that opens a window links this file).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libX11.so\n"
           "leak:libdbus-1.so\nleak:libasound.so\nleak:libpulse\nleak:libxcb\nleak:libEGL_mesa\n";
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
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_ == nullptr) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        close();
        return false;
    }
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
}

void Window::swap() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
    if (window_ == nullptr) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
