/*
 * Turns SDL events into real input on the X server through the XTEST extension, so that they come
 * back to the game through SDL's own X connection. open checks the window, loads the X functions
 * and gives the window the focus; after that send translates one event at a time into key, button
 * or motion requests and waits for the server to handle them. Events without a translation go
 * straight into SDL's queue. In a browser build open always fails, and send does nothing but
 * queue.
 */
#include "app/autoplay/RealXEvents.h"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
// X11's headers come last: they define macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

#include <cctype>
#include <cstring>
#include <string_view>

namespace autoplay {

#ifdef __EMSCRIPTEN__

// Empty, but complete, so that the unique_ptr holding it can be destroyed here.
struct RealXEvents::Library {};

// NOLINTNEXTLINE(performance-unnecessary-value-param): the desktop's keeps the function
std::unique_ptr<RealXEvents> RealXEvents::open(SDL_Window*, std::function<bool()>, std::string& error) {
    error = "a browser has no X server";
    return nullptr;
}

RealXEvents::RealXEvents(std::unique_ptr<Library> library) : x_(std::move(library)) {}
RealXEvents::~RealXEvents() = default;
void RealXEvents::send(const SDL_Event& event) {
    // SDL_PushEvent takes a pointer to a non-const event, hence the copy.
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}
void RealXEvents::key(unsigned long, bool) {}
void RealXEvents::typeCharacter(char) {}
void RealXEvents::moveTo(int, int) {}
void RealXEvents::sync() {}

#else

// XTEST is loaded when asked for, as SDL loads Xlib: a game that never plays by real X events
// neither links nor loads it.
struct RealXEvents::Library {
    // The two handles are owned and unloaded by the destructor, which also runs when open gives up
    // halfway.
    void* xlib = nullptr;
    void* xtst = nullptr;
    // Borrowed from SDL's window in open, so the destructor does not close it.
    Display* display = nullptr;
    Window window = 0;
    // Asked anew for each mouse event that depends on it, since the game may capture or free the
    // pointer between events.
    std::function<bool()> pointerCaptured;

    // decltype reads only the type of the X function and makes no reference to it, so nothing here
    // has to be linked. The pointers stay null until loadAll fills them.
    decltype(&XSync) sync = nullptr;
    decltype(&XKeysymToKeycode) keysymToKeycode = nullptr;
    decltype(&XSetInputFocus) setInputFocus = nullptr;
    decltype(&XTranslateCoordinates) translateCoordinates = nullptr;
    decltype(&XDefaultRootWindow) defaultRootWindow = nullptr;
    decltype(&XDefaultScreen) defaultScreen = nullptr;
    decltype(&XTestQueryExtension) queryExtension = nullptr;
    decltype(&XTestFakeKeyEvent) fakeKey = nullptr;
    decltype(&XTestFakeButtonEvent) fakeButton = nullptr;
    decltype(&XTestFakeMotionEvent) fakeMotion = nullptr;
    decltype(&XTestFakeRelativeMotionEvent) fakeRelativeMotion = nullptr;

    ~Library() {
        // libXtst itself uses libX11, so it goes first.
        if (xtst != nullptr) SDL_UnloadObject(xtst);
        if (xlib != nullptr) SDL_UnloadObject(xlib);
    }

    template <typename F> bool load(void* object, const char* name, F& to) {
        // F is deduced from the field passed in, which gives the cast the signature from X's own
        // header.
        to = reinterpret_cast<F>(SDL_LoadFunction(object, name));
        return to != nullptr;
    }

    bool loadAll() {
        xlib = SDL_LoadObject("libX11.so.6");
        xtst = SDL_LoadObject("libXtst.so.6");
        // Stops at the first name that is missing. A false result leaves some pointers null, so
        // the Library must then be dropped, as open does.
        return xlib != nullptr && xtst != nullptr && load(xlib, "XSync", sync) &&
               load(xlib, "XKeysymToKeycode", keysymToKeycode) &&
               load(xlib, "XSetInputFocus", setInputFocus) &&
               load(xlib, "XTranslateCoordinates", translateCoordinates) &&
               load(xlib, "XDefaultRootWindow", defaultRootWindow) &&
               load(xlib, "XDefaultScreen", defaultScreen) &&
               load(xtst, "XTestQueryExtension", queryExtension) &&
               load(xtst, "XTestFakeKeyEvent", fakeKey) && load(xtst, "XTestFakeButtonEvent", fakeButton) &&
               load(xtst, "XTestFakeMotionEvent", fakeMotion) &&
               load(xtst, "XTestFakeRelativeMotionEvent", fakeRelativeMotion);
    }
};

namespace {

// SDL's key codes for printable keys are their characters, which are also X's key symbols.
unsigned long keysymOf(SDL_Keycode code) {
    // These need naming: Escape, Return, Backspace and Tab lie below the printable range, and
    // SDL's codes for Shift and the arrows are not X's symbols.
    switch (code) {
    case SDLK_ESCAPE:
        return XK_Escape;
    case SDLK_RETURN:
        return XK_Return;
    case SDLK_BACKSPACE:
        return XK_BackSpace;
    case SDLK_TAB:
        return XK_Tab;
    case SDLK_LSHIFT:
        return XK_Shift_L;
    case SDLK_LEFT:
        return XK_Left;
    case SDLK_RIGHT:
        return XK_Right;
    case SDLK_UP:
        return XK_Up;
    case SDLK_DOWN:
        return XK_Down;
    default:
        break;
    }
    // Both libraries number F1 to F12 in sequence, so F5 becomes XK_F1 + 4.
    if (code >= SDLK_F1 && code <= SDLK_F12) return XK_F1 + static_cast<unsigned long>(code - SDLK_F1);
    if (code >= 0x20 && code < 0x7f) return static_cast<unsigned long>(code);
    return NoSymbol;
}

// The characters a US keyboard types with Shift held, each over the key's own character.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
// Paired with kShifted by index, so both must keep the same length and order: '@' is at index 2
// there, and '2' is at index 2 here.
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";

bool needsShift(char c) {
    // The cast matters because isupper is undefined for a negative char.
    return std::isupper(static_cast<unsigned char>(c)) != 0 || kShifted.find(c) != std::string_view::npos;
}

// Gives the key to press, not the character wanted: 'A' gives 'a' and '?' gives '/'. The caller
// holds Shift where needsShift says so.
unsigned long keysymOfCharacter(char c) {
    if (std::isupper(static_cast<unsigned char>(c)) != 0)
        return static_cast<unsigned long>(std::tolower(static_cast<unsigned char>(c)));
    const size_t shifted = kShifted.find(c);
    if (shifted != std::string_view::npos) return static_cast<unsigned long>(kUnshifted[shifted]);
    return static_cast<unsigned long>(static_cast<unsigned char>(c));
}

} // namespace

std::unique_ptr<RealXEvents> RealXEvents::open(SDL_Window* window, std::function<bool()> pointerCaptured,
                                               std::string& error) {
    SDL_SysWMinfo info;
    // SDL reads the version before it fills the structure, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        error = "real X events need a window on an X server";
        return nullptr;
    }
    auto library = std::make_unique<Library>();
    if (!library->loadAll()) {
        error = "real X events need libXtst.so.6 (Debian's libxtst6)";
        return nullptr;
    }
    // XTestQueryExtension writes to all four; only its return value is used.
    int event = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    library->display = info.info.x11.display;
    library->window = info.info.x11.window;
    if (!library->queryExtension(library->display, &event, &errorBase, &major, &minor)) {
        error = "the X server has no XTEST extension";
        return nullptr;
    }
    library->pointerCaptured = std::move(pointerCaptured);
    // Keys go where the X server's focus is, as a player's would: the game's window.
    library->setInputFocus(library->display, library->window, RevertToParent, CurrentTime);
    // Waits until the server has handled the focus request, so that keys sent next find the focus
    // already set.
    library->sync(library->display, False);
    return std::unique_ptr<RealXEvents>(new RealXEvents(std::move(library)));
}

RealXEvents::RealXEvents(std::unique_ptr<Library> library) : x_(std::move(library)) {}
RealXEvents::~RealXEvents() = default;

// The server has handled the request, and every event it made for SDL's connection is in that
// connection's queue, when the reply comes.
void RealXEvents::sync() {
    // False keeps the events waiting in the queue; True would discard them.
    x_->sync(x_->display, False);
}

void RealXEvents::key(unsigned long keysym, bool down) {
    const KeyCode code = x_->keysymToKeycode(x_->display, keysym);
    // Zero means that no key of the current keyboard mapping has this symbol, and the press is
    // dropped.
    if (code == 0) return;
    // XTEST's last argument is a delay in milliseconds; CurrentTime is 0, so the event happens at
    // once.
    x_->fakeKey(x_->display, code, down ? True : False, CurrentTime);
}

// Shift goes down before the key and up after it: '@' is Shift down, 2 down, 2 up, Shift up.
void RealXEvents::typeCharacter(char c) {
    const bool shift = needsShift(c);
    if (shift) key(XK_Shift_L, true);
    const unsigned long keysym = keysymOfCharacter(c);
    key(keysym, true);
    key(keysym, false);
    if (shift) key(XK_Shift_L, false);
}

void RealXEvents::moveTo(int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    const Window root = x_->defaultRootWindow(x_->display);
    // XTEST places the pointer in root coordinates. With the window's corner at (100, 50), the
    // point (20, 30) in it becomes (120, 80).
    x_->translateCoordinates(x_->display, x_->window, root, x, y, &rootX, &rootY, &child);
    x_->fakeMotion(x_->display, x_->defaultScreen(x_->display), rootX, rootY, CurrentTime);
}

void RealXEvents::send(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const unsigned long keysym = keysymOf(event.key.keysym.sym);
        if (keysym == NoSymbol) return;
        key(keysym, event.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT:
        for (const char* c = event.text.text; *c != '\0'; ++c) {
            if (static_cast<unsigned char>(*c) < 0x80) {
                typeCharacter(*c);
            } else {
                // No key on a US keyboard types it: the rest goes in as text.
                SDL_Event rest = event;
                // Copies from the first non-ASCII byte to the terminator: for "aéb", 'a' is typed
                // and "éb" is queued as one text event. The break then ends the loop, so nothing
                // is entered twice.
                std::memmove(rest.text.text, c, std::strlen(c) + 1);
                SDL_PushEvent(&rest);
                break;
            }
        }
        break;
    case SDL_MOUSEMOTION:
        // A relative step is sent as it is, captured or not. Without one, the position counts only
        // for a free pointer; a captured one stays where it is.
        if (event.motion.xrel != 0 || event.motion.yrel != 0) {
            x_->fakeRelativeMotion(x_->display, event.motion.xrel, event.motion.yrel, CurrentTime);
        } else if (!x_->pointerCaptured()) {
            moveTo(event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A captured mouse clicks where the aim is; a free one where the event says.
        if (!x_->pointerCaptured()) moveTo(event.button.x, event.button.y);
        // SDL and X number the left, middle and right buttons alike: 1, 2 and 3.
        x_->fakeButton(x_->display, event.button.button, event.type == SDL_MOUSEBUTTONDOWN ? True : False,
                       CurrentTime);
        break;
    default: {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        // No X request was made, so there is no reply to wait for.
        return;
    }
    }
    // When send returns, the events the server made from these requests are already on SDL's
    // connection.
    sync();
}

#endif

} // namespace autoplay
