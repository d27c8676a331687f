/*
 * Turns fingers, the mouse, keys and a pad into widget presses, world touches and one
 * PlayerControls value per frame. A press gets its target when it lands (stick, widget or world),
 * and its moves and lift go there until up frees the slot; the mouse takes the same path under the
 * id kMouseFinger. Between frames, look movement and presses add up in the router, the control
 * buttons and the look pads. beginFrame gathers them into controls_, which is offered as a world
 * service, so it has to run before the frame's readers of that service.
 */
#include "platform/touch/ControlRouter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"
#include "platform/touch/ControlsLayer.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/touch/PointerPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetTraversal.h"

#include <cmath>
#include <limits>

namespace touch {

namespace {

// Goes depth first and stops at the first layer. Only destroyed objects are skipped, not inactive
// ones, because controlsShown needs the layer while it is hidden too.
void findLayer(eng::SceneObject& object, ControlsLayer*& found) {
    if (found != nullptr || object.destroyed()) return;
    if (auto* layer = object.getComponent<ControlsLayer>()) {
        found = layer;
        return;
    }
    for (eng::SceneObject* child : object.children())
        findLayer(*child, found);
}

} // namespace

ControlRouter::ControlRouter(eng::World& world) : world_(world), registry_(world) {
    world_.setService<fpkit::PlayerControls>(&controls_);
    world_.setService<DeviceInUse>(&inUse_);
}

ControlRouter::~ControlRouter() {
    // The services point at members of this router, so they are withdrawn before it goes; one that
    // already points elsewhere is left alone.
    if (world_.service<fpkit::PlayerControls>() == &controls_)
        world_.setService<fpkit::PlayerControls>(nullptr);
    if (world_.service<DeviceInUse>() == &inUse_) world_.setService<DeviceInUse>(nullptr);
}

ControlRouter::Finger* ControlRouter::find(int id) {
    for (Finger& finger : fingers_) {
        if (finger.down && finger.id == id) return &finger;
    }
    return nullptr;
}

// Returns the finger's own slot if it is down, else the first free one, reset. Null when all slots
// are taken: the callers then ignore the landing, and the finger's moves and lift as well, since
// find does not know its id.
ControlRouter::Finger* ControlRouter::claim(int id) {
    if (Finger* existing = find(id)) return existing;
    for (Finger& finger : fingers_) {
        if (!finger.down) {
            finger = Finger{};
            finger.id = id;
            finger.down = true;
            return &finger;
        }
    }
    return nullptr;
}

// Decides who owns the press until it lifts: a visible stick, else whatever other widget was hit,
// and the world only when nothing was.
void ControlRouter::down(Finger& finger, eng::Vec2 point, bool mouse) {
    padFocus_ = nullptr; // the pointer has the screen: the pad's ring goes
    input::InputState* input = world_.service<input::InputState>();
    finger.start = finger.last = point;
    ui::Widget* hit = ui::hitTest(world_, point);
    if (auto* stick = dynamic_cast<Joystick*>(hit); stick != nullptr && stick->visible()) {
        stick->begin(finger.id, point);
        finger.target = Target::Stick;
        finger.widget = stick;
        return;
    }
    if (hit != nullptr) {
        finger.target = Target::Widget;
        // A button on the look pad may be where a look starts: it waits to see which. Sliders and
        // text fields keep the finger to themselves.
        ui::Selectable* handler = ui::pressHandlerOf(*hit);
        LookPad* pad = lookPadAt(point);
        if (pad != nullptr && dynamic_cast<ui::Button*>(handler) != nullptr && handler->interactable) {
            finger.pad = pad;
            const auto* control = dynamic_cast<ControlButton*>(handler);
            // A button that acts on landing skips the wait and is pressed below, but finger.pad
            // stays set, so the same finger can hold Run and turn the view.
            if (control == nullptr || !control->actsOnLanding()) {
                finger.widget = handler;
                finger.pressOnLift = true;
                return;
            }
        }
        const ui::PressResult result = ui::pressHit(world_, hit, point);
        finger.widget = result.widget;
        // Held only if the press was accepted. beginFrame reads this for Run, and up lets go of it
        // by the finger's id.
        if (auto* control = dynamic_cast<ControlButton*>(result.widget);
            control != nullptr && result.pressed())
            control->hold(finger.id);
        return;
    }
    // Nothing on the screen takes it: a tap on the world, and maybe the start of a look.
    ui::pressHit(world_, nullptr, point); // ends a text edit, as any press elsewhere does
    finger.target = Target::World;
    if (input != nullptr) {
        if (mouse) {
            input->pressPointer(point);
        } else {
            input->beginTouch(finger.id, point);
        }
    }
    // The mouse can turn the view from anywhere in the world while the controls are shown; a
    // finger has to land on a look pad.
    if (mouse) {
        finger.looking = controlsShown();
    } else if (LookPad* pad = lookPadAt(point)) {
        pad->begin(finger.id, point);
        finger.widget = pad;
        finger.looking = true;
    }
}

void ControlRouter::move(Finger& finger, eng::Vec2 point, bool mouse) {
    const eng::Vec2 delta = point - finger.last;
    finger.last = point;
    switch (finger.target) {
    case Target::Stick:
        if (auto* stick = dynamic_cast<Joystick*>(finger.widget.get())) stick->move(point);
        break;
    case Target::Widget:
        // A slider follows the finger while it stays down.
        if (auto* slider = dynamic_cast<ui::Slider*>(finger.widget.get());
            slider != nullptr && slider->acceptsInput())
            slider->setValueFromScreenX(point.x);
        if (auto* pad = dynamic_cast<LookPad*>(finger.pad.get())) {
            if (!finger.looking && glm::length(point - finger.start) > kTurnSlop) {
                // The whole way from where it landed turns the view; the waiting press is off.
                finger.looking = true;
                pad->begin(finger.id, finger.start);
                if (finger.pressOnLift) {
                    finger.pressOnLift = false;
                    // With the widget cleared, up has nothing left to press and pressedWidget no
                    // longer reports the button.
                    finger.widget = nullptr;
                }
            }
            // The pad may have gone to another finger since, and this one must not drag that look
            // along.
            if (finger.looking && pad->finger() == finger.id) pad->move(point);
        }
        break;
    case Target::World:
        if (input::InputState* input = world_.service<input::InputState>(); input != nullptr && !mouse)
            input->moveTouch(finger.id, point);
        if (mouse && finger.looking) {
            mouseLook_ += delta * mouseDegreesPerPixel;
        } else if (auto* pad = dynamic_cast<LookPad*>(finger.widget.get())) {
            pad->move(point);
        }
        break;
    case Target::None:
        break;
    }
}

// Takes the lift point as a last move before letting go, so a finger that gets past kTurnSlop only
// in that step counts as a look and does not press the waiting button. Resetting the slot at the
// end is what makes it free for claim.
void ControlRouter::up(Finger& finger, eng::Vec2 point, bool mouse) {
    move(finger, point, mouse);
    switch (finger.target) {
    case Target::Stick:
        if (auto* stick = dynamic_cast<Joystick*>(finger.widget.get())) stick->release();
        break;
    case Target::Widget:
        // The id is compared because another finger may hold the button by now, and its hold must
        // survive this lift.
        if (auto* control = dynamic_cast<ControlButton*>(finger.widget.get());
            control != nullptr && control->finger() == finger.id)
            control->release();
        if (ui::Widget* waiting = finger.widget.get(); waiting != nullptr && finger.pressOnLift)
            ui::pressWidget(*waiting);
        if (auto* pad = dynamic_cast<LookPad*>(finger.pad.get());
            pad != nullptr && pad->finger() == finger.id)
            pad->release();
        break;
    case Target::World:
        if (input::InputState* input = world_.service<input::InputState>()) {
            if (mouse) {
                input->releasePointer(point);
            } else {
                input->endTouch(finger.id, point);
            }
        }
        if (auto* pad = dynamic_cast<LookPad*>(finger.widget.get());
            pad != nullptr && pad->finger() == finger.id)
            pad->release();
        break;
    case Target::None:
        break;
    }
    finger = Finger{};
}

void ControlRouter::fingerDown(int finger, eng::Vec2 point) {
    // A finger that lands while still marked down has its old press finished first, so what it
    // held is let go before the slot is used again.
    if (Finger* f = find(finger)) up(*f, point, false);
    if (Finger* f = claim(finger)) down(*f, point, false);
}

void ControlRouter::fingerMove(int finger, eng::Vec2 point) {
    if (Finger* f = find(finger)) move(*f, point, false);
}

void ControlRouter::fingerUp(int finger, eng::Vec2 point) {
    if (Finger* f = find(finger)) up(*f, point, false);
}

void ControlRouter::mouseDown(eng::Vec2 point) {
    if (Finger* f = find(kMouseFinger)) up(*f, point, true);
    if (Finger* f = claim(kMouseFinger)) down(*f, point, true);
}

void ControlRouter::mouseMove(eng::Vec2 point) {
    if (Finger* f = find(kMouseFinger)) {
        // With no mouse press under way there is no slot to move, and only the pointer's position
        // is passed on.
        move(*f, point, true);
    } else if (input::InputState* input = world_.service<input::InputState>()) {
        input->movePointer(point);
    }
}

void ControlRouter::mouseUp(eng::Vec2 point) {
    if (Finger* f = find(kMouseFinger)) up(*f, point, true);
}

// Adds to the same sum as a mouse drag. Pixels become degrees here, and beginFrame uses them up.
void ControlRouter::turnBy(eng::Vec2 pixels) {
    if (controlsShown()) mouseLook_ += pixels * mouseDegreesPerPixel;
}

// Lifts each finger at its last point by way of up, so controls get an ordinary release, then
// clears held keys and pad axes. The input state is reset last because up still reports lifts to
// it.
void ControlRouter::releaseAll() {
    for (Finger& finger : fingers_) {
        if (finger.down) up(finger, finger.last, finger.id == kMouseFinger);
    }
    moveKeys_.fill(false);
    runKey_ = padRun_ = false;
    padMove_ = padLook_ = eng::Vec2(0.0f);
    if (input::InputState* input = world_.service<input::InputState>()) input->reset();
}

void ControlRouter::setMoveKey(MoveKey key, bool down) {
    if (key != MoveKey::Count) moveKeys_[static_cast<size_t>(key)] = down;
}

void ControlRouter::pressAction(Action action) {
    if (action == Action::Count) return;
    ui::Button* button = boundButton(action);
    if (button != nullptr) {
        // A control button counts its own presses; beginFrame collects them.
        button->pressAt(button->screenRect().center());
        if (dynamic_cast<ControlButton*>(button) != nullptr) return;
    }
    // Everything else is counted here, also when no button is shown, so a key reaches the
    // first-person controls without a button on the screen.
    ++pendingActions_[static_cast<size_t>(action)];
}

bool ControlRouter::offers(Action action) {
    return action != Action::Count && boundButton(action) != nullptr;
}

bool ControlRouter::reached(const ui::Widget& widget) const {
    return registry_.reached(widget);
}

ui::Button* ControlRouter::boundButton(Action action) {
    return registry_.boundButton(action);
}

// Of several pads under the point it takes the last in the scene's walk, the reverse of
// boundButton, which takes the first.
LookPad* ControlRouter::lookPadAt(eng::Vec2 point) {
    LookPad* found = nullptr;
    for (LookPad* pad : registry_.lookPads) {
        if (pad->visible() && reached(*pad) && pad->screenRect().contains(point) &&
            (found == nullptr || registry_.walkedBefore(found->object(), pad->object())))
            found = pad;
    }
    return found;
}

bool ControlRouter::pressPromptAtAim() {
    // Never both at once: the pick-up is offered with empty hands, the place with a box in them.
    for (const Action action : {Action::PickUp, Action::Place}) {
        if (offers(action)) {
            pressAction(action);
            return true;
        }
    }
    return false;
}

ControlsLayer* ControlRouter::controlsLayer() {
    // Looked up again after every scene load, including hidden objects.
    if (layerScene_ != world_.scenesLoaded() || (layer_.ownerId() != eng::ObjectId{} && !layer_)) {
        layerScene_ = world_.scenesLoaded();
        ControlsLayer* found = nullptr;
        for (eng::SceneObject* root : world_.roots())
            findLayer(*root, found);
        layer_ = found;
    }
    return layer_.get();
}

bool ControlRouter::controlsShown() {
    ControlsLayer* layer = controlsLayer();
    // A scene without a layer counts as shown, so keys and the mouse work there. firstPersonShown
    // answers no in the same case.
    return layer == nullptr || (layer->enabled() && layer->object().activeInHierarchy());
}

bool ControlRouter::firstPersonShown() {
    ControlsLayer* layer = controlsLayer();
    if (layer == nullptr || !layer->enabled() || !layer->object().activeInHierarchy()) return false;
    // A single pointer panel reached by the walk is enough for a no, even with the layer on.
    for (PointerPanel* panel : registry_.pointerPanels) {
        const ui::Widget* widget = panel->object().getComponent<ui::Widget>();
        if (widget != nullptr && reached(*widget)) return false;
    }
    return true;
}

// Hit-tests the middle of the control: if something else lies over it there, the climb from the
// hit never meets this object and the control is passed over.
bool ControlRouter::focusable(const ui::Selectable& selectable) {
    if (!selectable.acceptsInput() || dynamic_cast<const ControlButton*>(&selectable) != nullptr)
        return false;
    // A caption or icon inside it that takes the hit still stands for it.
    const ui::Widget* hit = ui::hitTest(world_, selectable.screenRect().center());
    for (const eng::SceneObject* p = hit != nullptr ? &hit->object() : nullptr; p != nullptr; p = p->parent())
        if (p == &selectable.object()) return true;
    return false;
}

float ControlRouter::readingOrder(eng::Vec2 centre) {
    // The top row first (rows 24 pixels apart count as one), then from the left.
    return -std::round(centre.y / 24.0f) * 1e5f + centre.x;
}

// One pass keeps two candidates: best, the closest in the direction asked for, and wrap, the
// outermost in reading order. Up and Left negate the order, so their smallest value is the last
// control. With no starting control, wrap is the answer.
ui::Selectable* ControlRouter::nextFocus(const ui::Selectable* from, PadDirection direction) {
    const bool sideways = direction == PadDirection::Left || direction == PadDirection::Right;
    const bool forwards = direction == PadDirection::Down || direction == PadDirection::Right;
    const eng::Vec2 origin = from != nullptr ? from->screenRect().center() : eng::Vec2(0.0f);
    const float here = readingOrder(origin);
    const eng::Vec2 towards{direction == PadDirection::Right ? 1.0f : -1.0f, 0.0f};
    ui::Selectable* best = nullptr;
    ui::Selectable* wrap = nullptr; // the first (or last) of all, where the order runs out
    float bestScore = std::numeric_limits<float>::max();
    float wrapScore = std::numeric_limits<float>::max();
    ui::detail::forEachWidget(world_, [&](ui::Widget& widget, const ui::Rect& rect, int) {
        auto* selectable = dynamic_cast<ui::Selectable*>(&widget);
        if (selectable == nullptr || selectable == from || !focusable(*selectable)) return;
        const eng::Vec2 centre = rect.center();
        const float order = readingOrder(centre) * (forwards ? 1.0f : -1.0f);
        if (order < wrapScore) {
            wrapScore = order;
            wrap = selectable;
        }
        if (from == nullptr) return;
        float score = 0.0f;
        if (sideways) {
            // The nearest one that way, rather along the row than off it.
            const eng::Vec2 delta = centre - origin;
            const float along = glm::dot(delta, towards);
            if (along < 1.0f) return;
            // Distance off the row counts double. A control 100 to the right and 10 higher scores
            // 100 + 20 = 120 and beats one 90 to the right and 40 higher, which scores 90 + 80 =
            // 170.
            score = along + 2.0f * std::abs(delta.y);
        } else {
            // Up and down step through every control in reading order.
            score = order - here * (forwards ? 1.0f : -1.0f);
            if (score <= 0.0f) return;
        }
        if (score < bestScore) {
            bestScore = score;
            best = selectable;
        }
    });
    if (from == nullptr) return wrap;
    // Left and Right stop at the edge with null, while Up and Down go round, so Down from the last
    // control leads to the first.
    return best != nullptr || sideways ? best : wrap;
}

// Checked on every call, since the control may have been covered or disabled after it got the
// focus. The reference is kept, so the focus comes back if the control becomes usable again first.
const ui::Selectable* ControlRouter::padFocus() {
    ui::Selectable* focus = padFocus_.get();
    return focus != nullptr && focusable(*focus) ? focus : nullptr;
}

void ControlRouter::padNavigate(PadDirection direction) {
    auto* focus = const_cast<ui::Selectable*>(padFocus());
    // With no usable focus, the first push only puts it on the first control in reading order,
    // whichever direction was pushed.
    if (focus == nullptr) {
        padFocus_ = nextFocus(nullptr, PadDirection::Down);
        return;
    }
    const bool sideways = direction == PadDirection::Left || direction == PadDirection::Right;
    const float sign = direction == PadDirection::Right || direction == PadDirection::Up ? 1.0f : -1.0f;
    // On a slider, Left and Right change the value by a tenth of its range instead of moving on;
    // Up and Down are the way off it.
    if (auto* slider = dynamic_cast<ui::Slider*>(focus); slider != nullptr && sideways) {
        slider->setNormalizedValue(slider->normalizedValue() + 0.1f * sign);
        return;
    }
    if (ui::Selectable* next = nextFocus(focus, direction)) padFocus_ = next;
}

void ControlRouter::padPressFocused() {
    auto* focus = const_cast<ui::Selectable*>(padFocus());
    // The same as for a push: the first press only shows where the focus is, and the next one
    // presses.
    if (focus == nullptr) {
        padFocus_ = nextFocus(nullptr, PadDirection::Down);
        return;
    }
    ui::pressWidget(*focus);
}

// Fingers on a stick or turning the view from the world have other targets and are not reported.
const ui::Widget* ControlRouter::pressedWidget() const {
    for (const Finger& finger : fingers_) {
        if (finger.down && finger.target == Target::Widget) {
            if (const ui::Widget* widget = finger.widget.get()) return widget;
        }
    }
    return nullptr;
}

// Collects first and decides about publishing afterwards. Reached controls are drained and the
// router's sums cleared even while the controls are hidden, so presses and turns made then do not
// all arrive when they show again.
void ControlRouter::beginFrame(float dt) {
    controls_ = fpkit::PlayerControls{};
    eng::Vec2 stick{0.0f};
    eng::Vec2 look{0.0f};
    bool runHeld = false;
    // A control that the scene's walk would not reach (destroyed, or giving way) keeps what it
    // holds for when it shows again.
    for (ControlButton* control : registry_.buttons) {
        if (!reached(*control)) continue;
        pendingActions_[static_cast<size_t>(control->action)] += control->takePresses();
        if (control->action == Action::Run && control->held() && control->visible()) runHeld = true;
    }
    for (Joystick* joystick : registry_.sticks) {
        // Assigned, not added: with several sticks held, the one enabled last counts.
        if (reached(*joystick) && joystick->visible() && joystick->held()) stick = joystick->value();
    }
    for (LookPad* pad : registry_.lookPads) {
        if (reached(*pad)) look += pad->takeLook();
    }

    if (controlsShown()) {
        eng::Vec2 keys{0.0f};
        if (moveKeys_[static_cast<size_t>(MoveKey::Forward)]) keys.y += 1.0f;
        if (moveKeys_[static_cast<size_t>(MoveKey::Back)]) keys.y -= 1.0f;
        if (moveKeys_[static_cast<size_t>(MoveKey::Right)]) keys.x += 1.0f;
        if (moveKeys_[static_cast<size_t>(MoveKey::Left)]) keys.x -= 1.0f;
        // The stick goes before the keys and the keys before the pad, each used only when those
        // before it are near zero. Two keys give (1, 1), of length 1.41, which is scaled to (0.71,
        // 0.71) so that diagonals are no faster; a shorter push keeps its length.
        eng::Vec2 move = stick;
        if (glm::length(move) < 1e-4f) move = keys;
        if (glm::length(move) < 1e-4f) move = padMove_;
        if (glm::length(move) > 1.0f) move = glm::normalize(move);
        controls_.move = move;
        // The pad's axis is a rate and needs dt, while the other two are movement already made.
        // Half a push at 120 degrees per second over 0.02 seconds adds 1.2 degrees before
        // lookScale.
        controls_.look = (look + mouseLook_ + padLook_ * padDegreesPerSecond * dt) * lookScale;
        if (invertLook) controls_.look.y = -controls_.look.y;
        controls_.run = runKey_ || padRun_ || runHeld;
        // Several presses within one frame count as one.
        auto pressed = [&](Action action) { return pendingActions_[static_cast<size_t>(action)] > 0; };
        controls_.jump = pressed(Action::Jump);
        controls_.pickUp = pressed(Action::PickUp);
        controls_.drop = pressed(Action::Drop);
        controls_.throwObject = pressed(Action::Throw);
    }
    mouseLook_ = eng::Vec2(0.0f);
    pendingActions_.fill(0);
}

} // namespace touch
