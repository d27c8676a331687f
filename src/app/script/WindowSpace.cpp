#include "app/script/WindowSpace.h"

#include <cmath>

namespace script {

WindowBox WindowSpace::toWindow(const ui::Rect& rect) const {
    const float sx = layout.x > 0.0f ? window.x / layout.x : 1.0f;
    const float sy = layout.y > 0.0f ? window.y / layout.y : 1.0f;
    // Edges are rounded, not sizes, so that boxes which meet in the layout meet in the window.
    const int left = static_cast<int>(std::lround(rect.min.x * sx));
    const int right = static_cast<int>(std::lround(rect.max.x * sx));
    const int top = static_cast<int>(std::lround((layout.y - rect.max.y) * sy));
    const int bottom = static_cast<int>(std::lround((layout.y - rect.min.y) * sy));
    return {left, top, right - left, bottom - top};
}

} // namespace script
