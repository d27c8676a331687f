/*
 * Turns wishes such as a press, a turn or a walk into SDL events for the mouse and keyboard, touch
 * or pad, and runs game frames between them so that the game can read them. The public calls work
 * out a point, an angle or a key for the device in hand, build events in small helpers and pass
 * them to push. Two things live on between calls: the walk being held, so that walk sends only
 * changes, and the part of a mouse turn that whole pixels could not carry. Points arrive with y
 * upwards and are flipped on the way out, because SDL counts y downwards. walk runs no frame
 * itself, so its caller must run one before the walk takes effect.
 */
#include "app/autoplay/Hand.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/DeviceBindings.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/touch/ControlRegistry.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/Button.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace autoplay {

namespace {

// Three different ids, so that the stick finger can stay down while another finger taps or drags
// the view.
constexpr SDL_FingerID kTapFinger = 21;
constexpr SDL_FingerID kStickFinger = 22;
constexpr SDL_FingerID kLookFinger = 23;
// At this scale a turn of 11 degrees is 50 pixels. If the game's own scale changes and this does
// not, mouse turns come out too long or too short.
constexpr float kMouseDegreesPerPixel = 0.22f; // the router's
constexpr float kPadDegreesPerSecond = 140.0f;
constexpr float kPadDeadZone = 0.18f;
// The longest drag on either axis. At the fallback of 0.18 degrees per pixel it turns the view by
// at most 46.8 degrees.
constexpr float kMaxDragPixels = 260.0f;

// The scene's one control of a kind: the live one the router reads, else (hidden) any.
template <class T> const T* liveOrAny(eng::World& world, std::vector<T*> touch::ControlRegistry::*live) {
    // The first live control wins when there are several. The result can still be null, so the
    // callers bring fallback numbers of their own.
    if (const auto* registry = world.service<touch::ControlRegistry>();
        registry != nullptr && !(registry->*live).empty())
        return (registry->*live).front();
    return world.findComponent<T>();
}

} // namespace

Device deviceNamed(const std::string& name) {
    if (name == "touch") return Device::Touch;
    if (name == "pad") return Device::Pad;
    return Device::Mouse;
}

// The world is kept by reference and must outlive the hand.
Hand::Hand(eng::World& world, Device device, HandRig rig)
    : world_(world), device_(device), rig_(std::move(rig)) {}

// An event goes either to the rig's sender or to SDL, not to both. SDL copies a pushed event into
// its queue, so the helpers can build theirs on the stack.
void Hand::push(SDL_Event& event) {
    if (rig_.send) {
        rig_.send(event);
    } else {
        SDL_PushEvent(&event);
    }
}

// The rig must supply the frame function; it is called unchecked. HandBot wraps it so that a frame
// may press an ad's button, which comes back into this method while the outer loop is still
// counting.
void Hand::frames(int count) {
    for (int i = 0; i < count; ++i)
        rig_.frame();
}

// With a 1920 by 1080 layout in a 1280 by 720 window, the point (960, 270) becomes (640, 540): a
// quarter of the way up is three quarters of the way down.
eng::Vec2 Hand::toWindow(eng::Vec2 point) const {
    const eng::Vec2 screen = world_.screenSize();
    return {point.x / screen.x * rig_.windowSize.x, (1.0f - point.y / screen.y) * rig_.windowSize.y};
}

void Hand::mouseButton(bool down, eng::Vec2 point) {
    const eng::Vec2 at = toWindow(point);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    push(event);
}

// SDL wants finger positions as fractions of the window, from 0 to 1 with y downwards. On a 1000
// by 500 layout the point (720, 600) gives 0.72 and -0.2, and the clamp makes the second one 0.
void Hand::finger(unsigned type, long long id, eng::Vec2 point) {
    const eng::Vec2 screen = world_.screenSize();
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = std::clamp(point.x / screen.x, 0.0f, 1.0f);
    event.tfinger.y = std::clamp(1.0f - point.y / screen.y, 0.0f, 1.0f);
    event.tfinger.pressure = 1.0f;
    push(event);
}

void Hand::key(int keycode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = keycode;
    push(event);
}

void Hand::padAxis(int axis, float value) {
    // The input layer's dead zone, undone: `value` is what the game reads.
    float raw = 0.0f;
    // A reading of 0.5 becomes 0.18 + 0.5 * 0.82 = 0.59, sent as about 19333. Zero must stay zero,
    // or a released stick would be sent as resting at the edge of the dead zone.
    if (std::abs(value) > 1e-4f)
        raw = std::copysign(kPadDeadZone + std::min(1.0f, std::abs(value)) * (1.0f - kPadDeadZone), value);
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(std::lround(raw * 32767.0f));
    push(event);
}

// Down and up are both sent before a frame runs, so the caller has to run the frame that reads
// them.
void Hand::padButton(int button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.button = static_cast<Uint8>(button);
        push(event);
    }
}

void Hand::pad(PadKey key) {
    // Indexed by PadKey, so the order here must follow that enum: Up, Down, Left, Right, A, B.
    static constexpr int kButtons[] = {SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                       SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                       SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B};
    padButton(kButtons[static_cast<size_t>(key)]);
    frames(1);
}

void Hand::escape() {
    if (device_ != Device::Mouse) return;
    const int esc = input::codeFor(input::Action::Pause, input::Source::Key);
    key(esc, true);
    key(esc, false);
    frames(1);
}

// Touch and pad need no capture and get true at once. A true answer therefore does not mean there
// is a mouse, which is why tapAim checks the device first.
bool Hand::captureMouse() {
    if (device_ != Device::Mouse) return true;
    if (rig_.pointerCaptured()) return true;
    // A click on the view, away from the widgets at the edges.
    const eng::Vec2 centre = world_.screenSize() * 0.5f;
    mouseButton(true, centre);
    frames(1);
    mouseButton(false, centre);
    frames(1);
    return rig_.pointerCaptured();
}

void Hand::press(eng::Vec2 point) {
    if (device_ == Device::Mouse) {
        const eng::Vec2 at = toWindow(point);
        // The pointer moves to the spot before the button goes down there. The relative motion
        // stays zero, so this event asks for no turn of a captured view.
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = static_cast<int>(at.x);
        move.motion.y = static_cast<int>(at.y);
        push(move);
        mouseButton(true, point);
        frames(1);
        mouseButton(false, point);
        frames(1);
        return;
    }
    // The pad comes this way too, as it has no pointer of its own.
    finger(SDL_FINGERDOWN, kTapFinger, point);
    frames(1);
    finger(SDL_FINGERUP, kTapFinger, point);
    frames(1);
}

void Hand::type(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // One event holds a short fixed buffer, and longer text is cut to fit. The zeroed event
    // supplies the terminator that strncpy leaves out when it fills its limit.
    std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
    push(event);
    frames(1);
}

void Hand::turn(eng::Vec2 wanted) {
    // The player's look settings turn every device's motion; the hand knows them and makes up for them.
    eng::Vec2 degrees = wanted;
    if (const auto* chosen = world_.service<settings::PlayerSettings>()) {
        // At a sensitivity of 2 a wanted turn of 30 degrees is sent as 15, which the game doubles
        // again.
        degrees /= chosen->lookSensitivity;
        if (chosen->invertLook) degrees.y = -degrees.y;
    }
    switch (device_) {
    case Device::Mouse: {
        // Without a capture the turn is dropped and the remainder stays as it was; callers that
        // need the angle must ask again.
        if (!captureMouse()) return;
        // A turn of 1 degree is 4.55 pixels: 5 are sent and -0.45 is kept. The next degree then
        // asks for 4.09 and sends 4, so that small turns do not drift.
        const eng::Vec2 pixels = degrees / kMouseDegreesPerPixel + turnRemainder_;
        const eng::Vec2 whole{std::round(pixels.x), std::round(pixels.y)};
        turnRemainder_ = pixels - whole;
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = static_cast<int>(whole.x);
        event.motion.yrel = static_cast<int>(-whole.y);
        push(event);
        frames(1);
        return;
    }
    case Device::Touch: {
        const touch::LookPad* pad = liveOrAny(world_, &touch::ControlRegistry::lookPads);
        const float perPixel = pad != nullptr ? pad->degreesPerPixel : 0.18f;
        eng::Vec2 drag = degrees / perPixel;
        // A longer turn is cut here without a word, so callers look at the view again and repeat,
        // as HandBot::face does.
        drag = glm::clamp(drag, eng::Vec2(-kMaxDragPixels), eng::Vec2(kMaxDragPixels));
        // From the middle of the look area, over the lower right where little can be tapped.
        const eng::Vec2 screen = world_.screenSize();
        const eng::Vec2 start{screen.x * 0.72f, screen.y * 0.42f};
        finger(SDL_FINGERDOWN, kLookFinger, start);
        frames(1);
        finger(SDL_FINGERMOTION, kLookFinger, start + drag * 0.5f);
        finger(SDL_FINGERMOTION, kLookFinger, start + drag);
        frames(1);
        // The finger lifts where the drag ended, so that letting go adds no motion.
        finger(SDL_FINGERUP, kLookFinger, start + drag);
        frames(1);
        return;
    }
    case Device::Pad: {
        // A frame time of zero would divide by zero below, so a sixtieth of a second stands in for
        // it.
        const float dt =
            world_.time().unscaledDeltaTime > 0.0f ? world_.time().unscaledDeltaTime : 1.0f / 60.0f;
        // At 60 frames a second a full stick turns about 2.33 degrees in a frame, so 1.17 degrees
        // ask for half the stick. Larger turns are clamped to a full stick and need further calls.
        const eng::Vec2 rate = degrees / (kPadDegreesPerSecond * dt);
        padAxis(SDL_CONTROLLER_AXIS_RIGHTX, std::clamp(rate.x, -1.0f, 1.0f));
        padAxis(SDL_CONTROLLER_AXIS_RIGHTY, std::clamp(-rate.y, -1.0f, 1.0f));
        frames(1);
        // The release is sent but not yet read: it takes effect in the next frame the caller runs.
        padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
        padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
        return;
    }
    }
}

eng::Vec2 Hand::stickCentre() const {
    const touch::Joystick* stick = liveOrAny(world_, &touch::ControlRegistry::sticks);
    return stick != nullptr ? stick->screenRect().center() : eng::Vec2(190.0f, 190.0f);
}

void Hand::walk(eng::Vec2 direction) {
    if (glm::length(direction - held_) < 1e-3f) return;
    const eng::Vec2 before = held_;
    held_ = direction;
    switch (device_) {
    case Device::Mouse: {
        // Sends a key only when its state changes. Going from (0, 1) to (1, -0.3) lets W go and
        // presses D; S stays up because -0.3 does not pass the threshold of 0.5.
        const auto hold = [&](int keycode, bool was, bool now) {
            if (was != now) key(keycode, now);
        };
        hold(SDLK_w, before.y > 0.5f, direction.y > 0.5f);
        hold(SDLK_s, before.y < -0.5f, direction.y < -0.5f);
        hold(SDLK_d, before.x > 0.5f, direction.x > 0.5f);
        hold(SDLK_a, before.x < -0.5f, direction.x < -0.5f);
        return;
    }
    case Device::Touch: {
        const touch::Joystick* stick = liveOrAny(world_, &touch::ControlRegistry::sticks);
        const float radius = stick != nullptr ? stick->radius : 70.0f;
        const eng::Vec2 centre = stickCentre();
        const bool wasHeld = glm::length(before) > 1e-3f;
        const bool nowHeld = glm::length(direction) > 1e-3f;
        if (!nowHeld) {
            finger(SDL_FINGERUP, kStickFinger, centre);
            return;
        }
        if (!wasHeld) finger(SDL_FINGERDOWN, kStickFinger, centre);
        // The finger goes 1.2 radii out, 84 pixels at the fallback radius of 70, so that a full
        // push lies past the stick's rim.
        finger(SDL_FINGERMOTION, kStickFinger, centre + direction * radius * 1.2f);
        return;
    }
    case Device::Pad:
        padAxis(SDL_CONTROLLER_AXIS_LEFTX, direction.x);
        padAxis(SDL_CONTROLLER_AXIS_LEFTY, -direction.y);
        return;
    }
}

void Hand::tapAim() {
    const eng::Vec2 centre = world_.screenSize() * 0.5f;
    // When the game refuses the capture, a mouse hand falls through to the finger tap below.
    if (device_ == Device::Mouse && captureMouse()) {
        mouseButton(true, centre);
        frames(1);
        mouseButton(false, centre);
        frames(1);
        return;
    }
    finger(SDL_FINGERDOWN, kTapFinger, centre);
    frames(1);
    finger(SDL_FINGERUP, kTapFinger, centre);
    frames(1);
}

// Where the finger goes for a carrying action: the button its key would press.
eng::Vec2 Hand::controlCentre(int action) const {
    const auto* registry = world_.service<touch::ControlRegistry>();
    const ui::Button* button =
        registry != nullptr ? registry->boundButton(static_cast<input::Action>(action)) : nullptr;
    // The negative point means that there is no such button; callers test x before using it.
    return button != nullptr ? button->screenRect().center() : eng::Vec2(-1.0f);
}

void Hand::act(Action action) {
    switch (device_) {
    case Device::Mouse: {
        // A box is picked up as a newcomer does it, by clicking it (its prompt says so); the
        // other actions by their keys.
        if (action == Action::PickUp) {
            // As a player does: once the prompt shows, which it does a frame after the aim.
            for (int wait = 0; wait < 10 && controlCentre(static_cast<int>(input::Action::PickUp)).x < 0.0f;
                 ++wait)
                frames(1);
            // Clicks even when no prompt came up within the ten frames; the caller finds out by
            // whether a box is carried.
            tapAim();
            return;
        }
        const int keycode = input::codeFor(
            action == Action::Place ? input::Action::Place : input::Action::Drop, input::Source::Key);
        key(keycode, true);
        key(keycode, false);
        frames(1);
        return;
    }
    case Device::Touch: {
        // The button its key would press: an on-screen control, or the game's own place prompt.
        const input::Action control = action == Action::PickUp  ? input::Action::PickUp
                                      : action == Action::Place ? input::Action::Place
                                                                : input::Action::Drop;
        const eng::Vec2 at = controlCentre(static_cast<int>(control));
        // With no button on show nothing is sent and no frame runs.
        if (at.x >= 0.0f) press(at);
        return;
    }
    case Device::Pad:
        padButton(input::codeFor(action == Action::PickUp  ? input::Action::PickUp
                                 : action == Action::Place ? input::Action::Place
                                                           : input::Action::Drop,
                                 input::Source::PadButton));
        frames(1);
        return;
    }
}

} // namespace autoplay
