#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Widget.h"

// Walks the widgets of a world in draw order, without allocating: each per-frame query (draw
// list, hit test) is one pass over the live objects.
namespace ui::detail {

// `visit(Widget&, const Rect& screenRect, int layerOrder)` for every widget on an object that
// is active in the hierarchy and not being destroyed, back to front within one layer order
// (the sortOrder of its top-level widget). Disabled widgets are visited too: they still give
// their children a rectangle.
template <class Visit>
void visitObject(eng::SceneObject& object, const Rect& parentRect, bool underWidget, int layerOrder,
                 Visit& visit) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    Rect childRect = parentRect;
    bool childUnderWidget = underWidget;
    int order = layerOrder;
    bool first = true;
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* widget = dynamic_cast<Widget*>(components[i].get());
        if (widget == nullptr) continue;
        const Rect rect = widget->rect.resolve(parentRect);
        if (first) {
            first = false;
            childRect = rect;
            childUnderWidget = true;
            if (!underWidget) order = widget->sortOrder;
        }
        visit(*widget, rect, order);
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i)
        visitObject(*children[i], childRect, childUnderWidget, order, visit);
}

template <class Visit> void forEachWidget(const eng::World& world, Visit&& visit) {
    const Rect screen{{0.0f, 0.0f}, world.screenSize()};
    const auto& roots = world.roots();
    for (size_t i = 0; i < roots.size(); ++i)
        visitObject(*roots[i], screen, false, 0, visit);
}

} // namespace ui::detail
