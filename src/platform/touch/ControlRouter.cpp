#include "platform/touch/ControlRouter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"
#include "platform/touch/ControlsLayer.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/touch/PointerPanel.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetTraversal.h"

#include <cctype>

namespace touch {

namespace {

// The look pad on top under the point.
LookPad* lookPadAt(eng::World& world, eng::Vec2 point) {
    LookPad* found = nullptr;
    ui::detail::forEachWidget(world, [&](ui::Widget& widget, const ui::Rect& rect, int) {
        auto* pad = dynamic_cast<LookPad*>(&widget);
        if (pad != nullptr && pad->visible() && rect.contains(point)) found = pad;
    });
    return found;
}

bool nameMentions(const std::string& name, std::string_view word) {
    if (word.empty() || name.size() < word.size()) return false;
    for (size_t i = 0; i + word.size() <= name.size(); ++i) {
        size_t j = 0;
        while (j < word.size() &&
               std::tolower(static_cast<unsigned char>(name[i + j])) == static_cast<unsigned char>(word[j]))
            ++j;
        if (j == word.size()) return true;
    }
    return false;
}

// The shown button that stands for `action`: a control button made for it, else (for the
// game's own actions) a plain button whose object is named after it.
ui::Button* buttonFor(eng::World& world, Action action) {
    ui::Button* control = nullptr;
    ui::Button* named = nullptr;
    const bool gameAction = action == Action::PickUp || action == Action::Place ||
                            action == Action::Mission || action == Action::Way || action == Action::Pause ||
                            action == Action::Close;
    ui::detail::forEachWidget(world, [&](ui::Widget& widget, const ui::Rect&, int) {
        auto* button = dynamic_cast<ui::Button*>(&widget);
        if (button == nullptr || !button->acceptsInput()) return;
        if (auto* typed = dynamic_cast<ControlButton*>(button)) {
            if (control == nullptr && typed->action == action) control = typed;
        } else if (gameAction && named == nullptr &&
                   nameMentions(button->object().name(), actionName(action))) {
            named = button;
        }
    });
    return control != nullptr ? control : named;
}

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

ControlRouter::ControlRouter(eng::World& world) : world_(world) {
    world_.setService<fpkit::PlayerControls>(&controls_);
    world_.setService<DeviceInUse>(&inUse_);
}

ControlRouter::~ControlRouter() {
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

void ControlRouter::down(Finger& finger, eng::Vec2 point, bool mouse) {
    input::InputState* input = world_.service<input::InputState>();
    finger.last = point;
    ui::Widget* hit = ui::hitTest(world_, point);
    if (auto* stick = dynamic_cast<Joystick*>(hit); stick != nullptr && stick->visible()) {
        stick->begin(finger.id, point);
        finger.target = Target::Stick;
        finger.widget = stick;
        return;
    }
    if (hit != nullptr) {
        const ui::PressResult result = ui::press(world_, point);
        finger.target = Target::Widget;
        finger.widget = result.widget;
        if (auto* control = dynamic_cast<ControlButton*>(result.widget);
            control != nullptr && result.pressed())
            control->hold(finger.id);
        return;
    }
    // Nothing on the screen takes it: a tap on the world, and maybe the start of a look.
    ui::press(world_, point); // ends a text edit, as any press elsewhere does
    finger.target = Target::World;
    if (input != nullptr) {
        if (mouse) {
            input->pressPointer(point);
        } else {
            input->beginTouch(finger.id, point);
        }
    }
    if (mouse) {
        finger.looking = controlsShown();
    } else if (LookPad* pad = lookPadAt(world_, point)) {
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

void ControlRouter::up(Finger& finger, eng::Vec2 point, bool mouse) {
    move(finger, point, mouse);
    switch (finger.target) {
    case Target::Stick:
        if (auto* stick = dynamic_cast<Joystick*>(finger.widget.get())) stick->release();
        break;
    case Target::Widget:
        if (auto* control = dynamic_cast<ControlButton*>(finger.widget.get());
            control != nullptr && control->finger() == finger.id)
            control->release();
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
        move(*f, point, true);
    } else if (input::InputState* input = world_.service<input::InputState>()) {
        input->movePointer(point);
    }
}

void ControlRouter::mouseUp(eng::Vec2 point) {
    if (Finger* f = find(kMouseFinger)) up(*f, point, true);
}

void ControlRouter::turnBy(eng::Vec2 pixels) {
    if (controlsShown()) mouseLook_ += pixels * mouseDegreesPerPixel;
}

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
    ui::Button* button = buttonFor(world_, action);
    if (button != nullptr) {
        // A control button counts its own presses; beginFrame collects them.
        button->pressAt(button->screenRect().center());
        if (dynamic_cast<ControlButton*>(button) != nullptr) return;
    }
    ++pendingActions_[static_cast<size_t>(action)];
}

bool ControlRouter::offers(Action action) const {
    return action != Action::Count && buttonFor(world_, action) != nullptr;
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
    return layer == nullptr || (layer->enabled() && layer->object().activeInHierarchy());
}

bool ControlRouter::firstPersonShown() {
    ControlsLayer* layer = controlsLayer();
    if (layer == nullptr || !layer->enabled() || !layer->object().activeInHierarchy()) return false;
    bool panelShown = false;
    ui::detail::forEachWidget(world_, [&](ui::Widget& widget, const ui::Rect&, int) {
        if (!panelShown && widget.object().getComponent<PointerPanel>() != nullptr) panelShown = true;
    });
    return !panelShown;
}

const ui::Widget* ControlRouter::pressedWidget() const {
    for (const Finger& finger : fingers_) {
        if (finger.down && finger.target == Target::Widget) {
            if (const ui::Widget* widget = finger.widget.get()) return widget;
        }
    }
    return nullptr;
}

void ControlRouter::beginFrame(float dt) {
    controls_ = fpkit::PlayerControls{};
    eng::Vec2 stick{0.0f};
    eng::Vec2 look{0.0f};
    bool runHeld = false;
    ui::detail::forEachWidget(world_, [&](ui::Widget& widget, const ui::Rect&, int) {
        if (auto* control = dynamic_cast<ControlButton*>(&widget)) {
            pendingActions_[static_cast<size_t>(control->action)] += control->takePresses();
            if (control->action == Action::Run && control->held() && control->visible()) runHeld = true;
        } else if (auto* joystick = dynamic_cast<Joystick*>(&widget)) {
            if (joystick->visible() && joystick->held()) stick = joystick->value();
        } else if (auto* pad = dynamic_cast<LookPad*>(&widget)) {
            look += pad->takeLook();
        }
    });

    if (controlsShown()) {
        eng::Vec2 keys{0.0f};
        if (moveKeys_[static_cast<size_t>(MoveKey::Forward)]) keys.y += 1.0f;
        if (moveKeys_[static_cast<size_t>(MoveKey::Back)]) keys.y -= 1.0f;
        if (moveKeys_[static_cast<size_t>(MoveKey::Right)]) keys.x += 1.0f;
        if (moveKeys_[static_cast<size_t>(MoveKey::Left)]) keys.x -= 1.0f;
        eng::Vec2 move = stick;
        if (glm::length(move) < 1e-4f) move = keys;
        if (glm::length(move) < 1e-4f) move = padMove_;
        if (glm::length(move) > 1.0f) move = glm::normalize(move);
        controls_.move = move;
        controls_.look = look + mouseLook_ + padLook_ * padDegreesPerSecond * dt;
        controls_.run = runKey_ || padRun_ || runHeld;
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
