/*
 * Derives layout height from window height: 500 gives 500 / 0.8 = 625.
 */
#include "platform/ui/LayoutHeight.h"

#include <algorithm>

namespace ui {

float layoutHeightFor(float windowHeight) {
    // Negated so that NaN is caught too.
    if (!(windowHeight > 0.0f)) return kLayoutHeight;
    return std::clamp(windowHeight / kSmallestScale, kShortestLayout, kLayoutHeight);
}

} // namespace ui
