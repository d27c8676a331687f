#pragma once

#include "platform/input/Action.h"

#include <algorithm>
#include <vector>

namespace eng {
class SceneObject;
class World;
} // namespace eng
namespace ui {
class Button;
class Widget;
} // namespace ui

namespace touch {

class ActionBinding;
class ControlButton;
class Joystick;
class LookPad;
class PointerPanel;

// The live controls of a world (awake, enabled, on an active object), kept as they are enabled
// and disabled, so the router's every-frame questions do not walk the scene. A world service
// owned by the control router; the controls enter it from their onEnable and leave it from
// their onDisable, and the router collects those that came before it.
class ControlRegistry {
public:
    explicit ControlRegistry(eng::World& world);
    ~ControlRegistry();
    ControlRegistry(const ControlRegistry&) = delete;
    ControlRegistry& operator=(const ControlRegistry&) = delete;

    template <class T> static void enter(T& control) { change(control, true); }
    template <class T> static void leave(T& control) { change(control, false); }

    // The button a key of `action` presses: shown (reached by the scene's walk) and
    // interactable, an on-screen control button made for the action before the game's own
    // buttons bound to it by an ActionBinding, and of those one bound `first` before the rest.
    // When two of a kind are shown, the first in the scene's order answers (M presses the mission
    // panel's OK while it shows, before the Start button). Null when none is shown.
    ui::Button* boundButton(input::Action action) const;
    // Whether the scene's walk (ui::detail::forEachWidget) reaches the widget's object.
    bool reached(const ui::Widget& widget) const;
    // Whether `a` comes before `b` in the order the scene is walked: a parent before its
    // children, siblings in their order, roots in the world's.
    bool walkedBefore(const eng::SceneObject& a, const eng::SceneObject& b) const;

    // In the order they were enabled.
    std::vector<ControlButton*> buttons;
    std::vector<Joystick*> sticks;
    std::vector<LookPad*> lookPads;
    std::vector<PointerPanel*> pointerPanels;
    std::vector<ActionBinding*> bindings;

private:
    template <class T> static void change(T& control, bool live);
    template <class T> static void update(std::vector<T*>& list, T& control, bool live) {
        const auto at = std::find(list.begin(), list.end(), &control);
        if (live && at == list.end()) list.push_back(&control);
        if (!live && at != list.end()) list.erase(at);
    }
    std::vector<ControlButton*>& listOf(ControlButton*) { return buttons; }
    std::vector<Joystick*>& listOf(Joystick*) { return sticks; }
    std::vector<LookPad*>& listOf(LookPad*) { return lookPads; }
    std::vector<PointerPanel*>& listOf(PointerPanel*) { return pointerPanels; }
    std::vector<ActionBinding*>& listOf(ActionBinding*) { return bindings; }

    eng::World& world_;
};

} // namespace touch
