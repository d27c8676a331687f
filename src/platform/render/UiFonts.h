#pragma once

#include "platform/render/BakedFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ImFontAtlas;

namespace render {

// A single-channel font atlas: width × height coverage bytes, rows from the top.
struct FontPixels {
    const uint8_t* alpha = nullptr;
    int width = 0, height = 0;
};

// The widget fonts: one ImGui font per size, in one single-channel atlas. The build bakes the
// atlas for a scale of 1 (a window 720 pixels tall) into a file beside the binary; other scales
// are built from the font files when the window needs them.
struct UiFonts {
    static constexpr std::array<float, 8> kSizes{12.0f, 16.0f, 20.0f, 26.0f, 34.0f, 44.0f, 58.0f, 76.0f};
    // The first size drawn in bold: the larger sizes are for headings, bold reads better there.
    static constexpr size_t kFirstBold = 4;

    // Builds the fonts for `scale` (framebuffer pixels per layout pixel) into `atlas`, cleared
    // first, from the system's font files. False when they cannot be read.
    static bool build(ImFontAtlas& atlas, float scale, std::string& error);
    // The fonts and atlas pixels of a built `atlas` in a file, and back into `atlas`, cleared
    // first (its pixels into `alpha`, width × height bytes). load() refuses a file that is damaged, for
    // other pixel sizes, or made with other font settings or another ImGui.
    static bool save(const ImFontAtlas& atlas, float scale, const std::string& path, std::string& error);
    static bool load(ImFontAtlas& atlas, float scale, const std::string& path, BakedPixels& alpha,
                     std::string& error);
    // The pixel size of font `font` at `scale`.
    static float pixelSize(size_t font, float scale);
    // Where the build puts the baked fonts.
    static std::string bakedPath();
};

} // namespace render
