/*
 * Keeps lists of a world's live touch controls and answers from them which button an action
 * presses. The constructor collects the controls that are already active and then registers itself
 * as a world service; from then on enter and leave find it there and edit the list for the
 * control's type. The lists are in enabling order, so boundButton settles ties with walkedBefore
 * instead of by position.
 */
#include "platform/touch/ControlRegistry.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/touch/ActionBinding.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/touch/PointerPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetTraversal.h"

#include <array>
#include <utility>

namespace touch {

namespace {

constexpr size_t kExpected = 32; // more than any scene has, so enabling them does not allocate

template <class T> void collect(eng::SceneObject& object, std::vector<T*>& into) {
    for (eng::Component* component : object.components()) {
        if (auto* control = dynamic_cast<T*>(component); control != nullptr && control->isActiveAndEnabled())
            into.push_back(control);
    }
}

} // namespace

ControlRegistry::ControlRegistry(eng::World& world) : world_(world) {
    buttons.reserve(kExpected);
    sticks.reserve(kExpected);
    lookPads.reserve(kExpected);
    pointerPanels.reserve(kExpected);
    bindings.reserve(kExpected);
    world_.forEachObject([this](eng::SceneObject& object) {
        collect(object, buttons);
        collect(object, sticks);
        collect(object, lookPads);
        collect(object, pointerPanels);
        collect(object, bindings);
    });
    world_.setService<ControlRegistry>(this);
}

ControlRegistry::~ControlRegistry() {
    // Cleared only while it still points here, so a registry that has taken its place stays
    // registered.
    if (world_.service<ControlRegistry>() == this) world_.setService<ControlRegistry>(nullptr);
}

template <class T> void ControlRegistry::change(T& control, bool live) {
    ControlRegistry* registry = control.world().template service<ControlRegistry>();
    // Without a registry the change is dropped; the constructor's own walk makes up for it later.
    // The null pointer is never read, its type just picks the listOf overload.
    if (registry != nullptr) update(registry->listOf(static_cast<T*>(nullptr)), control, live);
}

template void ControlRegistry::change(ControlButton&, bool);
template void ControlRegistry::change(Joystick&, bool);
template void ControlRegistry::change(LookPad&, bool);
template void ControlRegistry::change(PointerPanel&, bool);
template void ControlRegistry::change(ActionBinding&, bool);

// Lists each object's ancestors, itself first and the root last, then strips the shared ones from
// the root end. The tops that remain are siblings, and their order decides. With a at root/x/p and
// b at root/y, root is stripped and x is compared with y among root's children.
bool ControlRegistry::walkedBefore(const eng::SceneObject& a, const eng::SceneObject& b) const {
    constexpr int kDepth = 64;
    std::array<const eng::SceneObject*, kDepth> pathA{};
    std::array<const eng::SceneObject*, kDepth> pathB{};
    int depthA = 0;
    int depthB = 0;
    for (const eng::SceneObject* p = &a; p != nullptr && depthA < kDepth; p = p->parent())
        pathA[depthA++] = p;
    for (const eng::SceneObject* p = &b; p != nullptr && depthB < kDepth; p = p->parent())
        pathB[depthB++] = p;
    // From the top down to where the two ways part.
    while (depthA > 0 && depthB > 0 && pathA[depthA - 1] == pathB[depthB - 1]) {
        --depthA;
        --depthB;
    }
    // When both ways are used up, a and b are the same object, and the answer is false.
    if (depthA == 0) return depthB > 0; // a holds b
    if (depthB == 0) return false;
    const eng::SceneObject* branchA = pathA[depthA - 1];
    const eng::SceneObject* branchB = pathB[depthB - 1];
    const eng::SceneObject* parent = branchA->parent();
    const eng::ConstObjectList siblings =
        parent != nullptr ? parent->children() : std::as_const(world_).roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == branchA) return true;
        if (siblings[i] == branchB) return false;
    }
    return false;
}

bool ControlRegistry::reached(const ui::Widget& widget) const {
    return ui::detail::reachedByWalk(widget.object(), world_.screenSize());
}

ui::Button* ControlRegistry::boundButton(input::Action action) const {
    // Count is also the action of a binding that was never given one, so without this such
    // bindings would match.
    if (action == input::Action::Count) return nullptr;
    const auto shown = [this](ui::Button& button) { return button.acceptsInput() && reached(button); };
    ui::Button* found = nullptr;
    for (ControlButton* control : buttons) {
        if (control->action == action && shown(*control) &&
            (found == nullptr || walkedBefore(control->object(), found->object())))
            found = control;
    }
    if (found != nullptr) return found;
    bool foundFirst = false;
    for (ActionBinding* binding : bindings) {
        if (binding->action != action) continue;
        ui::Button* button = binding->object().getComponent<ui::Button>();
        if (button == nullptr || !shown(*button)) continue;
        // A binding marked first beats an unmarked one wherever they stand in the scene; with
        // equal marks the earlier in the walk wins. An unmarked one met after a marked one fails
        // all three tests.
        const bool wins = found == nullptr || (binding->first && !foundFirst) ||
                          (binding->first == foundFirst && walkedBefore(button->object(), found->object()));
        if (wins) {
            found = button;
            foundFirst = binding->first;
        }
    }
    return found;
}

} // namespace touch
