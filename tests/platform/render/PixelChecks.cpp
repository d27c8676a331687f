/*
 * Turns rendered frames into numbers that tests can compare with limits. A shot is loaded from
 * disk into 8-bit RGBA, and the counting functions then walk that buffer four bytes at a time and
 * leave alpha out. They keep no state between calls, so they can run in any order on the same
 * picture.
 */
#include "PixelChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace rendertest {

namespace {
// Clamping first keeps out-of-range colours within 0..255; 0.5 gives 127.5, which rounds to 128.
int channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

render::Pixels readShot(const std::filesystem::path& path) {
    render::Pixels pixels;
    EXPECT_TRUE(render::loadPicture(path.string(), pixels)) << path;
    // Copy errors go into `ec` and are dropped, so an unwritable folder does not fail the test.
    if (const char* keep = std::getenv("SUPERMARKET_SHOTS"); keep != nullptr && *keep != '\0') {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    return pixels;
}

size_t countNear(const render::Pixels& pixels, ui::Color color, int tolerance) {
    const int r = channel(color.r), g = channel(color.g), b = channel(color.b);
    size_t count = 0;
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        if (std::abs(pixels.rgba[i] - r) <= tolerance && std::abs(pixels.rgba[i + 1] - g) <= tolerance &&
            std::abs(pixels.rgba[i + 2] - b) <= tolerance)
            ++count;
    }
    return count;
}

size_t distinctColours(const render::Pixels& pixels) {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        // Dropping the low 3 bits leaves 5 per channel, packed into a 15-bit key: 0 and 7 fold
        // together, 8 starts the next level.
        seen.insert(static_cast<uint32_t>(pixels.rgba[i] >> 3) << 10 |
                    static_cast<uint32_t>(pixels.rgba[i + 1] >> 3) << 5 |
                    static_cast<uint32_t>(pixels.rgba[i + 2] >> 3));
    }
    return seen.size();
}

size_t brightPixelsIn(const render::Pixels& pixels, const ui::Rect& rect, float layoutHeight, int luminance) {
    const float scale = static_cast<float>(pixels.height) / layoutHeight;
    const int x0 = std::max(0, static_cast<int>(rect.min.x * scale));
    const int x1 = std::min(pixels.width, static_cast<int>(rect.max.x * scale));
    // Layout y runs upwards and picture rows run downwards, so the rectangle's top edge gives the
    // first row. With 1080 rows on a 720 layout, y 0..90 becomes rows 945..1080.
    const int y0 = std::max(0, static_cast<int>(static_cast<float>(pixels.height) - rect.max.y * scale));
    const int y1 =
        std::min(pixels.height, static_cast<int>(static_cast<float>(pixels.height) - rect.min.y * scale));
    size_t count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)) * 4;
            const int lum = (pixels.rgba[i] * 3 + pixels.rgba[i + 1] * 6 + pixels.rgba[i + 2]) / 10;
            if (lum > luminance) ++count;
        }
    }
    return count;
}

size_t changedPixels(const render::Pixels& a, const render::Pixels& b, int threshold) {
    // Frames of unequal size count as wholly changed, so a limit on small differences is not met
    // by accident.
    if (a.rgba.size() != b.rgba.size()) return a.rgba.size() / 4;
    size_t count = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > threshold) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace rendertest
