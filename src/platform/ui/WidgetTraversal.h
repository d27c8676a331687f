#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Widget.h"

#include <type_traits>

// Walks the widgets of a world in draw order, without allocating: each per-frame query (draw
// list, hit test) is one pass over the live objects.
namespace ui::detail {

// `visit(Widget&, const Rect& screenRect, int layerOrder)` (a `const Widget&` for a const world) for every
// widget on an object that is active in the hierarchy, not being destroyed and not giving way
// (Widget::givesWayTo), back to front within one layer order (the sortOrder of its top-level widget).
// Disabled widgets are visited too: they still give their children a rectangle. Top-level widgets lay out in
// `screen.safe`, or in `screen.whole` when they cover the whole screen; nested ones in their parent's
// rectangle.
struct ScreenRects {
    Rect whole;
    Rect safe;
};

// A const world's widgets are visited as const ones.
template <class Object, class Visit>
void visitObject(Object& object, const Rect& parentRect, bool underWidget, int layerOrder,
                 const ScreenRects& screen, Visit& visit) {
    using WidgetType = std::conditional_t<std::is_const_v<Object>, const Widget, Widget>;
    if (!object.activeInHierarchy() || object.destroyed()) return;
    Rect childRect = parentRect;
    bool childUnderWidget = underWidget;
    int order = layerOrder;
    bool first = true;
    const auto components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        WidgetType* widget = asWidget(components[i]);
        if (widget == nullptr) continue;
        if (first && widget->givesWayOn(screen.whole.max)) return;
        const Rect& base = underWidget ? parentRect : widget->coversWholeScreen ? screen.whole : screen.safe;
        const Rect rect = widget->layoutOn(screen.whole.max).resolve(base);
        if (first) {
            first = false;
            childRect = rect;
            childUnderWidget = true;
            if (!underWidget) order = widget->sortOrder;
        }
        visit(*widget, rect, order);
    }
    const auto children = object.children();
    for (size_t i = 0; i < children.size(); ++i)
        visitObject(*children[i], childRect, childUnderWidget, order, screen, visit);
}

// Whether forEachWidget reaches the widgets of `object`: it and every parent active, none being
// destroyed or giving way. Constant work for one object, where a walk would visit them all.
inline bool reachedByWalk(const eng::SceneObject& object, eng::Vec2 screenSize) {
    for (const eng::SceneObject* p = &object; p != nullptr; p = p->parent()) {
        if (!p->activeInHierarchy() || p->destroyed()) return false;
        const Widget* first = p->getComponent<Widget>();
        if (first != nullptr && first->givesWayOn(screenSize)) return false;
    }
    return true;
}

template <class WorldType, class Visit> void forEachWidget(WorldType& world, Visit&& visit) {
    const ScreenRects screen{Rect{{0.0f, 0.0f}, world.screenSize()}, safeArea(world)};
    const auto roots = world.roots();
    for (size_t i = 0; i < roots.size(); ++i)
        visitObject(*roots[i], screen.whole, false, 0, screen, visit);
}

} // namespace ui::detail
