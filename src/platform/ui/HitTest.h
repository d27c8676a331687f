#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/PressResult.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace ui {

class Selectable;
class Widget;

// The top-most shown widget that is a raycast target and whose rectangle contains the point
// (screen pixels, origin bottom left), in draw order; none when nothing is there.
Widget* hitTest(eng::World& world, eng::Vec2 screenPoint);
const Widget* hitTest(const eng::World& world, eng::Vec2 screenPoint);

// A press at a screen point, as a finger or the mouse gives it: the top-most widget under the
// point takes it, and the nearest selectable on its object or above acts (a button clicks, a
// slider jumps to the point, an input field takes the focus). A focused input field loses the
// focus to any press that does not land on it.
PressResult press(eng::World& world, eng::Vec2 screenPoint);
// The same press where the hit test at the point has been made already: `hit` is its answer.
PressResult pressHit(eng::World& world, Widget* hit, eng::Vec2 screenPoint);
// The selectable that a press at the point would act on, without pressing it; none when the
// widget on top takes no presses.
Selectable* pressHandlerAt(eng::World& world, eng::Vec2 screenPoint);
// The same for the widget the hit test found there.
Selectable* pressHandlerOf(Widget& hit);

// A press on a named widget, as scripts give it: acts at the widget's centre without a hit
// test, and fails with the reason when the widget is hidden, not interactable or not a
// selectable.
PressResult pressWidget(Widget& widget);
// pressWidget on the object's first selectable (its first widget when it has none):
// NothingThere for an object without widgets.
PressResult pressObject(eng::SceneObject& object);

// One entry of the renderer's draw list.
struct DrawItem {
    const Widget* widget = nullptr;
    Rect rect;
    int layerOrder = 0;    // sortOrder of the top-level widget above it
    uint32_t sequence = 0; // position in hierarchy order
};

// Fills `out` with every shown widget, back to front. Reuses `out`'s storage, so a renderer
// that keeps its list allocates nothing once the list has grown. The renderer clips text and
// sprites to each widget's rectangle; the model keeps the full text.
void collectDrawList(const eng::World& world, std::vector<DrawItem>& out);

} // namespace ui
