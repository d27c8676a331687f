// Bakes the game's font atlases at build time, so that a start need not rasterise glyphs: the
// world text's distance field (with its mipmaps) and the widgets' ImGui atlas for a window 720
// pixels tall. Usage: bake_fonts WORLD_TEXT_FILE UI_FONTS_FILE
#include "platform/render/SdfFont.h"
#include "platform/render/UiFonts.h"

#include <imgui.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_fonts WORLD_TEXT_FILE UI_FONTS_FILE\n");
        return 2;
    }
    if (render::findFontFile(false).empty()) {
        // Nothing to bake from: empty files, which the game refuses and so builds the atlases
        // itself once a font is installed (or says which is missing).
        std::fprintf(stderr, "bake_fonts: no TrueType font found (install fonts-dejavu-core); not baked\n");
        for (const char* path : {argv[1], argv[2]}) {
            if (std::FILE* file = std::fopen(path, "wb")) std::fclose(file);
        }
        return 0;
    }
    std::string error;
    render::SdfFont worldText;
    if (!worldText.build(render::readFile(render::findFontFile(false)), error) ||
        !worldText.save(argv[1], error)) {
        std::fprintf(stderr, "bake_fonts: world text: %s\n", error.c_str());
        return 1;
    }
    ImFontAtlas atlas;
    if (!render::UiFonts::build(atlas, 1.0f, error) || !render::UiFonts::save(atlas, 1.0f, argv[2], error)) {
        std::fprintf(stderr, "bake_fonts: widget fonts: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
