/*
 * Takes the frame off the usable area, clamps the wanted size to the room left and centres it
 * there.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>

namespace render {

ScreenBox placeWindow(int wantedWidth, int wantedHeight, const ScreenBox& usable,
                      const FrameBorders& borders) {
    // At least 1, since std::clamp below needs an upper bound no smaller than its lower one.
    const int roomX = std::max(1, usable.width - borders.left - borders.right);
    const int roomY = std::max(1, usable.height - borders.top - borders.bottom);
    ScreenBox box;
    box.width = std::clamp(wantedWidth, 1, roomX);
    box.height = std::clamp(wantedHeight, 1, roomY);
    box.x = usable.x + borders.left + (roomX - box.width) / 2;
    box.y = usable.y + borders.top + (roomY - box.height) / 2;
    return box;
}

} // namespace render
