#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/fpkit/PlayerControls.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/InputDevice.h"

#include <array>
#include <cstdint>

namespace eng {
class World;
}
namespace ui {
class Selectable;
class Widget;
} // namespace ui

namespace touch {

class ControlsLayer;

// Sends raw input where it belongs, the same way for every device:
//   - a finger or the mouse landing on the stick drives the stick;
//   - one landing on a widget presses it through the widget hit test (buttons, sliders, text
//     fields, the on-screen control buttons);
//   - one landing anywhere else is a tap for the game's own ray casts (the world's
//     input::InputState) and, dragged, turns the view (the look pad, or the mouse).
// Keys and the game pad map onto the same actions. beginFrame() turns it all into the world's
// fpkit::PlayerControls for the coming frame.
//
// Positions are layout pixels, origin at the bottom left. No allocation after construction.
class ControlRouter {
public:
    explicit ControlRouter(eng::World& world);
    ~ControlRouter();
    ControlRouter(const ControlRouter&) = delete;
    ControlRouter& operator=(const ControlRouter&) = delete;

    static constexpr int kMouseFinger = -1;

    // --- fingers and the mouse ------------------------------------------------------------
    void fingerDown(int finger, eng::Vec2 point);
    void fingerMove(int finger, eng::Vec2 point);
    void fingerUp(int finger, eng::Vec2 point);
    void mouseDown(eng::Vec2 point);
    void mouseMove(eng::Vec2 point);
    void mouseUp(eng::Vec2 point);
    // A captured pointer's motion: turns the view by `pixels` (x to the right, y upwards).
    void turnBy(eng::Vec2 pixels);
    // Everything lets go (the window lost the focus).
    void releaseAll();

    // --- keys and the game pad ----------------------------------------------------------
    enum class MoveKey : uint8_t { Forward, Back, Left, Right, Count };
    void setMoveKey(MoveKey key, bool down);
    void setRunKey(bool down) { runKey_ = down; }
    // One press of an action: the shown on-screen button for it is pressed when there is one
    // (so the scene's bindings run), otherwise the body acts directly.
    void pressAction(Action action);
    // Whether a shown button stands for the action.
    bool offers(Action action) const;
    // A click of the captured pointer: a prompt shown for what the aim rests on (to pick it
    // up, to place onto it) is pressed, as its key would be. False when none is shown, and
    // the click is a tap at the aim.
    bool pressPromptAtAim();
    // The device the player used last (the prompts name its keys); a world service.
    void useDevice(InputDevice device) { inUse_.device = device; }
    InputDevice device() const { return inUse_.device; }
    // The pad's sticks: move as a -1..1 vector, look as -1..1 turning rates.
    void setPadMove(eng::Vec2 move) { padMove_ = move; }
    void setPadLook(eng::Vec2 rate) { padLook_ = rate; }
    void setPadRun(bool down) { padRun_ = down; }

    float mouseDegreesPerPixel = 0.22f;
    float padDegreesPerSecond = 140.0f;

    // --- frames -------------------------------------------------------------------------
    // Composes the controls for the frame about to run, `dt` seconds long.
    void beginFrame(float dt);
    const fpkit::PlayerControls& controls() const { return controls_; }
    // Whether the body may be moved now (the controls layer is shown, or the scene has none).
    bool controlsShown();
    // Whether the scene has a first-person body under on-screen controls, they are shown and
    // no panel that needs the pointer is: the pointer may then be captured for looking.
    bool firstPersonShown();
    // The widget a finger or the mouse holds down, for its pressed look.
    const ui::Widget* pressedWidget() const;

private:
    enum class Target : uint8_t { None, Stick, Widget, World };
    struct Finger {
        int id = 0;
        bool down = false;
        Target target = Target::None;
        eng::Ref<ui::Widget> widget; // the stick, the look pad or the pressed selectable
        bool looking = false;        // a World finger on the look pad
        eng::Vec2 last{0.0f};
    };

    Finger* find(int id);
    Finger* claim(int id);
    void down(Finger& finger, eng::Vec2 point, bool mouse);
    void move(Finger& finger, eng::Vec2 point, bool mouse);
    void up(Finger& finger, eng::Vec2 point, bool mouse);
    ControlsLayer* controlsLayer();

    eng::World& world_;
    fpkit::PlayerControls controls_;
    DeviceInUse inUse_;
    std::array<Finger, 11> fingers_{}; // ten fingers and the mouse
    std::array<bool, static_cast<size_t>(MoveKey::Count)> moveKeys_{};
    std::array<int, static_cast<size_t>(Action::Count)> pendingActions_{};
    bool runKey_ = false;
    bool padRun_ = false;
    eng::Vec2 padMove_{0.0f};
    eng::Vec2 padLook_{0.0f};
    eng::Vec2 mouseLook_{0.0f};
    eng::Ref<ControlsLayer> layer_;
    uint64_t layerScene_ = ~uint64_t{0};
};

} // namespace touch
