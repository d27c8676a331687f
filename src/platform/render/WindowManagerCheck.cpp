#include "platform/render/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace render {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib as SDL loaded it: the game links no X library of its own.
struct Xlib {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XSync) sync = nullptr;

    bool load() {
        static void* library = SDL_LoadObject("libX11.so.6");
        if (library == nullptr) return false;
        internAtom = reinterpret_cast<decltype(internAtom)>(SDL_LoadFunction(library, "XInternAtom"));
        getWindowProperty =
            reinterpret_cast<decltype(getWindowProperty)>(SDL_LoadFunction(library, "XGetWindowProperty"));
        free = reinterpret_cast<decltype(free)>(SDL_LoadFunction(library, "XFree"));
        setErrorHandler =
            reinterpret_cast<decltype(setErrorHandler)>(SDL_LoadFunction(library, "XSetErrorHandler"));
        sync = reinterpret_cast<decltype(sync)>(SDL_LoadFunction(library, "XSync"));
        return internAtom != nullptr && getWindowProperty != nullptr && free != nullptr &&
               setErrorHandler != nullptr && sync != nullptr;
    }

    // The window that `of`'s property `check` names, or 0.
    ::Window windowProperty(Display* display, ::Window of, Atom check) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        ::Window found = 0;
        if (getWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                              &data) == Success &&
            data != nullptr && type == XA_WINDOW && format == 32 && count == 1)
            found = *reinterpret_cast<const ::Window*>(data);
        if (data != nullptr) free(data);
        return found;
    }
};

// A window that is gone is an error of the X server, which Xlib's own handler ends the process for.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

bool windowManagerGrantsFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return true;
    Xlib x;
    if (!x.load()) return true;
    Display* display = info.info.x11.display;
    // An EWMH window manager names a window of its own on the root window, and that window names
    // itself (a name left behind by a window manager that has gone names nothing).
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    x.sync(display, False);
    const auto previous = x.setErrorHandler(ignoreXError);
    const ::Window own = x.windowProperty(display, DefaultRootWindow(display), check);
    const bool runs = own != 0 && x.windowProperty(display, own, check) == own;
    x.sync(display, False);
    x.setErrorHandler(previous);
    return runs;
}

#else

bool windowManagerGrantsFullScreen(SDL_Window*) {
    return true;
}

#endif

} // namespace render
