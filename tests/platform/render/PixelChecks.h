#pragma once

#include "platform/render/Png.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

#include <cstddef>
#include <filesystem>

namespace rendertest {

// A saved frame read back; with SUPERMARKET_SHOTS set, a copy is kept in that folder for a
// person to look at.
render::Pixels readShot(const std::filesystem::path& path);

// Pixels whose colour lies within `tolerance` (0..255 per channel) of `color`.
size_t countNear(const render::Pixels& pixels, ui::Color color, int tolerance);
// Distinct colours after folding each channel to 32 levels: a blank or single-colour frame has
// very few.
size_t distinctColours(const render::Pixels& pixels);
// Pixels of a layout rectangle (origin bottom left, `layoutHeight` tall) brighter than
// `luminance`, the bright strokes of text on a dark panel.
size_t brightPixelsIn(const render::Pixels& pixels, const ui::Rect& layoutRect, float layoutHeight,
                      int luminance);
// Pixels that differ by more than `threshold` on any channel between two frames of one size.
size_t changedPixels(const render::Pixels& a, const render::Pixels& b, int threshold);

} // namespace rendertest
