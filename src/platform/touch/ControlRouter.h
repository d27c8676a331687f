#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/fpkit/PlayerControls.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/ControlRegistry.h"
#include "platform/touch/InputDevice.h"

#include <array>
#include <cstdint>

namespace eng {
class World;
}
namespace input {
struct DeviceEvent;
}
namespace ui {
class Button;
class Selectable;
class Widget;
} // namespace ui

namespace touch {

class ControlsLayer;
class LookPad;

// Sends raw input where it belongs, the same way for every device:
//   - a finger or the mouse landing on the stick drives the stick;
//   - one landing on a widget presses it through the widget hit test (buttons, sliders, text
//     fields, the on-screen control buttons); a button that lies on the look pad is pressed
//     when the finger lifts, unless the finger moved beyond kTurnSlop first: then it turns the
//     view instead (Run and Jump press at once and still turn);
//   - one landing anywhere else is a tap for the game's own ray casts (the world's
//     input::InputState) and, dragged, turns the view (the look pad, or the mouse).
// Keys and the game pad come translated through the one binding table (input::SdlDevices,
// input::deviceBindings) and map onto the same actions: handle() presses the button bound to
// the action (boundButton), or the body acts. beginFrame() turns it all into the world's
// fpkit::PlayerControls for the coming frame. The controls it reads every frame come from the
// world's ControlRegistry, not from a walk of the scene.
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
    // A key, pad or text event, translated: its row of the binding table says what it does.
    void handle(const input::DeviceEvent& event);
    // Called before an action of a key that lets a captured mouse go (Esc): the pointer's owner
    // releases it.
    void onPointerRelease(void (*release)(void*), void* context) {
        pointerRelease_ = release;
        pointerReleaseContext_ = context;
    }
    enum class MoveKey : uint8_t { Forward, Back, Left, Right, Count };
    void setMoveKey(MoveKey key, bool down);
    void setRunKey(bool down) { runKey_ = down; }
    // One press of an action: the shown on-screen button for it is pressed when there is one
    // (so the scene's bindings run), otherwise the body acts directly.
    void pressAction(Action action);
    // Whether a shown button stands for the action.
    bool offers(Action action);
    // The button a key of `action` presses (ControlRegistry::boundButton).
    ui::Button* boundButton(Action action);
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

    // --- the pad on a screen of widgets ---------------------------------------------------
    // While no first-person view has the pad (the menu, a panel that needs the pointer), its
    // d-pad moves a focus over the buttons and sliders on top: up and down through all of them
    // in reading order (round from the last to the first), left and right to the nearest one
    // that way, or they move a focused slider by a tenth. A presses the focused one. The first
    // move or press only shows the focus, on the top-left one.
    enum class PadDirection : uint8_t { Up, Down, Left, Right };
    bool padNavigates() { return !firstPersonShown(); }
    void padNavigate(PadDirection direction);
    void padPressFocused();
    // The widget the pad's focus is on, while it can still take a press.
    const ui::Selectable* padFocus();

    // How far a finger that landed on a button of the look pad moves before it turns the view
    // rather than pressing the button (layout pixels: about 10 CSS pixels on a phone).
    static constexpr float kTurnSlop = 12.0f;

    float mouseDegreesPerPixel = 0.22f;
    float padDegreesPerSecond = 140.0f;
    // The player's look settings, over every device: a factor on the turn, and up for down.
    float lookScale = 1.0f;
    bool invertLook = false;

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
        bool looking = false;        // a World finger on the look pad, or a Widget one that turned
        bool pressOnLift = false;    // a Widget finger whose button acts when it lifts
        eng::Ref<ui::Widget> pad;    // the look pad under a Widget finger's button
        eng::Vec2 start{0.0f};
        eng::Vec2 last{0.0f};
    };

    Finger* find(int id);
    Finger* claim(int id);
    void down(Finger& finger, eng::Vec2 point, bool mouse);
    void move(Finger& finger, eng::Vec2 point, bool mouse);
    void up(Finger& finger, eng::Vec2 point, bool mouse);
    ControlsLayer* controlsLayer();
    void key(const input::DeviceEvent& event);
    void padButton(const input::DeviceEvent& event);
    // Whether the scene's walk reaches the widget's object (see ui::detail::reachedByWalk).
    bool reached(const ui::Widget& widget) const;
    // The shown look pad on top under the point.
    LookPad* lookPadAt(eng::Vec2 point);
    // Whether the pad may focus `selectable`: shown, interactable and on top at its centre.
    bool focusable(const ui::Selectable& selectable);
    // Where the focus goes from `from` (none: the top-left one).
    ui::Selectable* nextFocus(const ui::Selectable* from, PadDirection direction);
    static float readingOrder(eng::Vec2 centre);

    eng::World& world_;
    ControlRegistry registry_;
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
    eng::Ref<ui::Selectable> padFocus_;
    uint64_t layerScene_ = ~uint64_t{0};
    void (*pointerRelease_)(void*) = nullptr;
    void* pointerReleaseContext_ = nullptr;
};

} // namespace touch
