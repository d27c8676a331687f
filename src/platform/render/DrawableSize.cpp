#include "platform/render/DrawableSize.h"

#include <SDL.h>

namespace render {

namespace {
// The entry points are declared by hand: the EGL and GLX headers would bring the whole X11
// and GL declarations into the renderer. Values from the EGL 1.4 and GLX 1.3 specifications.
constexpr int kEglDraw = 0x3059;
constexpr int kEglWidth = 0x3057;
constexpr int kEglHeight = 0x3056;
constexpr int kGlxWidth = 0x801D;
constexpr int kGlxHeight = 0x801E;

template <class F> void load(F& into, const char* name) {
    into = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}
} // namespace

void DrawableSize::load() {
    render::load(eglGetCurrentDisplay_, "eglGetCurrentDisplay");
    render::load(eglGetCurrentSurface_, "eglGetCurrentSurface");
    render::load(eglQuerySurface_, "eglQuerySurface");
    render::load(glxGetCurrentDisplay_, "glXGetCurrentDisplay");
    render::load(glxGetCurrentDrawable_, "glXGetCurrentDrawable");
    render::load(glxQueryDrawable_, "glXQueryDrawable");
}

bool DrawableSize::fromEgl(eng::Vec2& size) const {
    if (eglGetCurrentDisplay_ == nullptr || eglGetCurrentSurface_ == nullptr || eglQuerySurface_ == nullptr)
        return false;
    void* const display = eglGetCurrentDisplay_();
    void* const surface = eglGetCurrentSurface_(kEglDraw);
    int w = 0, h = 0;
    if (display == nullptr || surface == nullptr || !eglQuerySurface_(display, surface, kEglWidth, &w) ||
        !eglQuerySurface_(display, surface, kEglHeight, &h))
        return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return w > 0 && h > 0;
}

bool DrawableSize::fromGlx(eng::Vec2& size) const {
    if (glxGetCurrentDisplay_ == nullptr || glxGetCurrentDrawable_ == nullptr || glxQueryDrawable_ == nullptr)
        return false;
    void* const display = glxGetCurrentDisplay_();
    const unsigned long drawable = glxGetCurrentDrawable_();
    if (display == nullptr || drawable == 0) return false;
    unsigned w = 0, h = 0;
    glxQueryDrawable_(display, drawable, kGlxWidth, &w);
    glxQueryDrawable_(display, drawable, kGlxHeight, &h);
    size = {static_cast<float>(w), static_cast<float>(h)};
    return w > 0 && h > 0;
}

eng::Vec2 DrawableSize::of(SDL_Window* window) const {
    eng::Vec2 size{0.0f};
    if (window == nullptr) return size;
    // EGL first: a GLX library hands out no egl entry points, while an EGL one may hand out a
    // do-nothing stub for any gl name.
    if (SDL_GL_GetCurrentWindow() == window && (fromEgl(size) || fromGlx(size))) return size;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace render
