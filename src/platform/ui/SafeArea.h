#pragma once

#include "platform/ui/Rect.h"

#include <span>

namespace eng {
class World;
}

namespace ui {

// The largest part of `area` that none of `covers` overlaps. Each cover is cut away along the
// side that keeps the most room: a full-width banner takes a band off the top or the bottom,
// a box in a corner takes its row or its column, whichever costs less.
Rect uncoveredArea(Rect area, std::span<const Rect> covers);

// Where top-level widgets lay out: the screen less the world's safe margins.
Rect safeArea(const eng::World& world);

// Whether a shown top-level widget holds the safe area where it is (Widget::holdsSafeArea).
bool safeAreaHeld(const eng::World& world);

} // namespace ui
