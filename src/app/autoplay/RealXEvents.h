#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace autoplay {

// Sends the hand bot's keyboard and mouse events through the X server as a real keyboard's and
// mouse's arrive (the XTEST extension, as xdotool does), instead of into SDL's queue: the game
// then reads them through SDL's X11 back end, focus, pointer capture and key mapping included.
// Each event is synchronised with the server on SDL's own connection, so the next frame's event
// pump reads it. What the X server sends of its own (focus, the window's size) comes on its
// time, so two runs may differ by a second or so of play.
class RealXEvents {
public:
    // Null, with the reason, where the window is not an X11 one or XTEST cannot be loaded.
    // `pointerCaptured` says whether the game holds the mouse (clicks then land at the aim).
    static std::unique_ptr<RealXEvents> open(SDL_Window* window, std::function<bool()> pointerCaptured,
                                             std::string& error);
    ~RealXEvents();
    RealXEvents(const RealXEvents&) = delete;
    RealXEvents& operator=(const RealXEvents&) = delete;

    // Keys, text, mouse motion (relative or to a point of the window) and mouse buttons; any
    // other kind of event has no X form and is pushed into SDL's queue as it is.
    void send(const SDL_Event& event);

private:
    struct Library;
    explicit RealXEvents(std::unique_ptr<Library> library);
    void key(unsigned long keysym, bool down);
    void typeCharacter(char c);
    void moveTo(int x, int y);
    void sync();

    std::unique_ptr<Library> x_;
};

} // namespace autoplay
