#pragma once

#include "platform/engine/Math.h"

struct SDL_Window;

namespace render {

// The size in pixels of a window's GL drawable as the window system has it now. SDL answers
// from its own record of the window, which is wrong wherever a request was not granted:
// without a window manager a full-screen request changes SDL's record but not the window. So
// this asks the GL binding (EGL or GLX) that made the window's context, and gives SDL's answer
// where neither can tell (the browser, other window systems).
class DrawableSize {
public:
    // Finds the binding's entry points; call with the window's context current, again for a
    // new context (the GL library may have been loaded anew).
    void load();
    eng::Vec2 of(SDL_Window* window) const;

private:
    bool fromEgl(eng::Vec2& size) const;
    bool fromGlx(eng::Vec2& size) const;

    void* (*eglGetCurrentDisplay_)() = nullptr;
    void* (*eglGetCurrentSurface_)(int) = nullptr;
    unsigned (*eglQuerySurface_)(void*, void*, int, int*) = nullptr;
    void* (*glxGetCurrentDisplay_)() = nullptr;
    unsigned long (*glxGetCurrentDrawable_)() = nullptr;
    void (*glxQueryDrawable_)(void*, unsigned long, int, unsigned*) = nullptr;
};

} // namespace render
