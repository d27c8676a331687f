/*
 * Works out the screen area left for widgets. safeArea takes the world's margins off the screen,
 * uncoveredArea cuts covers out of a rectangle one after another, and safeAreaHeld searches down
 * from the roots for a top-level widget that holds the area.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {
// Clamps each side first, or two negative sides would multiply to a positive area.
float area(const Rect& r) {
    return std::max(0.0f, r.width()) * std::max(0.0f, r.height());
}

// Top-level widgets only: the walk stops at the first object that has a widget.
bool holds(const eng::SceneObject& object) {
    if (!object.activeInHierarchy() || object.destroyed()) return false;
    if (const auto* widget = object.getComponent<Widget>()) return widget->holdsSafeArea && widget->visible();
    for (const eng::SceneObject* child : object.children()) {
        if (holds(*child)) return true;
    }
    return false;
}

bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, so nothing is cut for
    // them.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
} // namespace

Rect uncoveredArea(Rect result, std::span<const Rect> covers) {
    for (const Rect& cover : covers) {
        if (!overlaps(result, cover)) continue;
        const std::array<Rect, 4> keeps{{
            {result.min, {result.max.x, cover.min.y}}, // below the cover
            {{result.min.x, cover.max.y}, result.max}, // above
            {result.min, {cover.min.x, result.max.y}}, // left of it
            {{cover.max.x, result.min.y}, result.max}, // right of it
        }};
        const Rect* best = &keeps[0];
        // For a 100 by 200 area with a 20 high cover along its bottom, the part above keeps 100 *
        // 180 = 18000 and the others 0. A tie keeps the earlier candidate.
        for (const Rect& keep : keeps) {
            if (area(keep) > area(*best)) best = &keep;
        }
        result = *best;
        // A cover over the whole area can leave an inverted candidate; this makes it empty
        // instead.
        result.max = glm::max(result.min, result.max);
    }
    return result;
}

Rect safeArea(const eng::World& world) {
    const eng::World::ScreenMargins m = world.safeMargins();
    const eng::Vec2 screen = world.screenSize();
    const Rect safe{{m.left, m.bottom}, {screen.x - m.right, screen.y - m.top}};
    return Rect{safe.min, glm::max(safe.min, safe.max)};
}

bool safeAreaHeld(const eng::World& world) {
    for (const eng::SceneObject* root : world.roots()) {
        if (holds(*root)) return true;
    }
    return false;
}

} // namespace ui
