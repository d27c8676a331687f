/*
 * Finds the widget under a screen point and passes presses to the selectable that answers for it.
 * press() feeds hitTest() into pressHit(), which climbs from the hit widget to its handler, ends
 * text editing elsewhere and then presses. pressWidget() and pressObject() start from a known
 * target and skip the hit test. The draw list comes from the same widget walk and layer order, so
 * among the widgets that take hits, the one drawn last wins.
 */
#include "platform/ui/HitTest.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetTraversal.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {
// The selectable that acts for a press on `hit`: on its object first, then up the hierarchy.
Selectable* handlerFor(Widget& hit) {
    for (eng::SceneObject* object = &hit.object(); object != nullptr; object = object->parent()) {
        for (auto* component : object->components()) {
            auto* selectable = dynamic_cast<Selectable*>(component);
            // A hidden selectable is passed over in favour of one further up, but a
            // disabled-looking one that is not interactable is still returned, so the press is
            // refused there and does not reach a parent.
            if (selectable != nullptr && selectable->visible()) return selectable;
        }
    }
    return nullptr;
}

// Ends the text edit in progress unless it belongs to `keep`; with null it ends whichever field is
// focused.
void endEditUnless(eng::World& world, const Selectable* keep) {
    InputField* focused = focusedInputField(world);
    if (focused != nullptr && focused != keep) focused->endEdit();
}
} // namespace

Widget* hitTest(eng::World& world, eng::Vec2 screenPoint) {
    // as_const selects the const overload, without which this would call itself. Casting back is
    // valid because the caller's world is not const.
    return const_cast<Widget*>(hitTest(std::as_const(world), screenPoint));
}

const Widget* hitTest(const eng::World& world, eng::Vec2 screenPoint) {
    const Widget* best = nullptr;
    int bestOrder = 0;
    detail::forEachWidget(world, [&](const Widget& widget, const Rect& rect, int order) {
        if (!widget.raycastTarget || !widget.enabled() || !rect.contains(screenPoint)) return;
        // Later in the walk is drawn later; a higher layer order beats any earlier layer.
        if (best == nullptr || order >= bestOrder) {
            // With orders 0, 2, 1 in walk order the second widget wins; with 0, 2, 2 the third
            // does.
            best = &widget;
            bestOrder = order;
        }
    });
    return best;
}

PressResult press(eng::World& world, eng::Vec2 screenPoint) {
    return pressHit(world, hitTest(world, screenPoint), screenPoint);
}

PressResult pressHit(eng::World& world, Widget* hit, eng::Vec2 screenPoint) {
    if (hit == nullptr) {
        endEditUnless(world, nullptr);
        return PressResult{PressStatus::NothingThere, nullptr};
    }
    Selectable* handler = handlerFor(*hit);
    if (handler == nullptr) {
        endEditUnless(world, nullptr);
        return PressResult{PressStatus::NotPressable, hit};
    }
    // Done before the interactable test, so even a refused press ends another field's edit, while
    // a press on the focused field keeps its own.
    endEditUnless(world, handler);
    if (!handler->interactable) return PressResult{PressStatus::NotInteractable, handler};
    handler->pressAt(screenPoint);
    return PressResult{PressStatus::Pressed, handler};
}

Selectable* pressHandlerAt(eng::World& world, eng::Vec2 screenPoint) {
    Widget* hit = hitTest(world, screenPoint);
    return hit != nullptr ? handlerFor(*hit) : nullptr;
}

Selectable* pressHandlerOf(Widget& hit) {
    return handlerFor(hit);
}

PressResult pressWidget(Widget& widget) {
    if (!widget.visible()) return PressResult{PressStatus::Hidden, &widget};
    auto* selectable = dynamic_cast<Selectable*>(&widget);
    if (selectable == nullptr) return PressResult{PressStatus::NotPressable, &widget};
    if (!selectable->interactable) return PressResult{PressStatus::NotInteractable, &widget};
    // Here the refusals come first, so a press that is turned down leaves the current edit alone.
    endEditUnless(widget.world(), selectable);
    selectable->pressAt(widget.screenRect().center());
    return PressResult{PressStatus::Pressed, &widget};
}

PressResult pressObject(eng::SceneObject& object) {
    // The selectable is tried first because the object may also carry a plain widget, which would
    // only report NotPressable.
    if (auto* selectable = object.getComponent<Selectable>()) return pressWidget(*selectable);
    if (auto* widget = object.getComponent<Widget>()) return pressWidget(*widget);
    return PressResult{PressStatus::NothingThere, nullptr};
}

void collectDrawList(const eng::World& world, std::vector<DrawItem>& out) {
    out.clear();
    uint32_t sequence = 0;
    detail::forEachWidget(world, [&](const Widget& widget, const Rect& rect, int order) {
        if (widget.enabled()) out.push_back(DrawItem{&widget, rect, order, sequence});
        ++sequence;
    });
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        // std::sort does not keep equal items in order, so the walk's sequence breaks ties: (order
        // 1, sequence 0), (0, 1), (0, 2) comes out as sequences 1, 2, 0.
        return a.layerOrder != b.layerOrder ? a.layerOrder < b.layerOrder : a.sequence < b.sequence;
    });
}

} // namespace ui
