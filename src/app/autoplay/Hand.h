#pragma once

#include "platform/engine/Math.h"

#include <functional>
#include <string>

namespace eng {
class World;
}
namespace ui {
class Widget;
}
union SDL_Event;

namespace autoplay {

enum class Device { Mouse, Touch, Pad };
// "touch" and "pad" name their devices; anything else is the mouse and keyboard.
Device deviceNamed(const std::string& name);

// What the hand bot needs from its runner: one frame of the game (events read, the world
// stepped), the window's size in pixels, whether the pointer is captured (a player sees the
// pointer vanish), and optionally a camera for a picture of each mission step.
struct HandRig {
    std::function<void()> frame;
    std::function<bool()> pointerCaptured;
    // The widget the game pad's focus rings (a player sees the ring), if any.
    std::function<const ui::Widget*()> padFocus;
    eng::Vec2 windowSize{1280.0f, 720.0f};
    // Told the bot's counts when it has played to the end (a recording keeps them).
    std::function<void(int sales, int batches)> finished;
    // Saves what the window shows under a name (empty: no pictures are taken).
    std::function<void(const std::string& name)> shot;
    // Where the hand's device events go (empty: into SDL's event queue).
    std::function<void(const SDL_Event& event)> send;
};

// The hand bot's hands: every output is a device event pushed into SDL's event queue, which
// the runner reads as it reads a window's (or sent where the rig says: the X server). Points are layout
// pixels (origin bottom left), as the game lays out its widgets. A pad plays the walking, looking and
// carrying; what it has no buttons for (the widgets, taps) the fingers do.
class Hand {
public:
    Hand(eng::World& world, Device device, HandRig rig);

    Device device() const { return device_; }
    void frames(int count);

    // A press and release at a point of the screen: the mouse (at the aim while captured) or
    // a finger.
    void press(eng::Vec2 point);
    // Typing into the focused text field.
    void type(const std::string& text);
    // Turns the view by degrees (x to the right, y upwards): the captured mouse, a drag on the
    // look pad or the pad's right stick.
    void turn(eng::Vec2 degrees);
    // Holds the walk in a direction (x to the right, y forwards; zero lets go): movement keys,
    // the on-screen stick or the pad's left stick.
    void walk(eng::Vec2 direction);
    // A tap at the aim (the screen centre): the captured mouse's click or a finger there.
    void tapAim();
    // The carrying controls: E, F, Q; their on-screen buttons; the pad's buttons.
    enum class Action { PickUp, Place, Drop };
    void act(Action action);
    // Esc on the keyboard: lets a captured mouse go and pauses the game.
    void escape();
    // Makes sure a mouse is captured for looking; false when the game would not let it.
    bool captureMouse();
    // The pad on a screen of widgets: the d-pad moves the focus (or a focused slider), A presses
    // the focused widget, B goes back.
    enum class PadKey { Up, Down, Left, Right, A, B };
    void pad(PadKey key);
    const ui::Widget* padFocus() const { return rig_.padFocus ? rig_.padFocus() : nullptr; }

private:
    void push(SDL_Event& event);
    eng::Vec2 toWindow(eng::Vec2 point) const;
    void mouseButton(bool down, eng::Vec2 point);
    void finger(unsigned type, long long id, eng::Vec2 point);
    void key(int keycode, bool down);
    void padAxis(int axis, float value);
    void padButton(int button);
    eng::Vec2 stickCentre() const;
    eng::Vec2 controlCentre(int action) const;

    eng::World& world_;
    Device device_;
    HandRig rig_;
    eng::Vec2 held_{0.0f};          // the walk being held
    eng::Vec2 turnRemainder_{0.0f}; // what whole pixels could not turn yet
};

} // namespace autoplay
