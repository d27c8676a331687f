#pragma once

#include "platform/engine/Math.h"
#include "platform/render/BakedFile.h"
#include "platform/ui/TextAlignment.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// A font as signed-distance glyphs in one single-channel atlas: text drawn from it stays sharp
// at any size and distance, since the edge is found per pixel from the distance.
class SdfFont {
public:
    struct Glyph {
        eng::Vec2 uvMin{0.0f}, uvMax{0.0f};
        eng::Vec2 offset{0.0f}; // of the quad's lower left corner from the pen, in ems
        eng::Vec2 size{0.0f};   // quad size, in ems
        float advance = 0.0f;   // in ems
        bool present = false;
    };

    static constexpr int kAtlasSize = 1024;
    static constexpr int kLevels = 11; // mipmap levels, kAtlasSize² down to 1²

    // Builds the atlas and its mipmaps from a TrueType file's bytes. False when the font cannot
    // be read.
    bool build(const std::vector<unsigned char>& ttf, std::string& error);
    // The atlas as build() made it, in a file (the build bakes one beside the binary), and back:
    // load() refuses a file that is damaged or was made with other atlas settings.
    bool save(const std::string& path, std::string& error) const;
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return loaded_; }
    // Where the build puts the baked atlas.
    static std::string bakedPath();

    // Mipmap level `level` of the atlas, (kAtlasSize >> level)² pixels, row 0 at the top; null
    // once released.
    const uint8_t* level(int level) const;
    // Frees the pixels (once they are on the GPU); the glyphs stay.
    void releasePixels();
    // The glyph for a code point, or the replacement glyph for one the font lacks.
    const Glyph& glyph(char32_t codePoint) const;
    float ascent() const { return ascent_; }   // in ems above the baseline
    float descent() const { return descent_; } // in ems below it (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    // Distance-field units per em at the atlas scale, for the shader's edge width.
    float pixelsPerEm() const { return pixelsPerEm_; }

private:
    bool loaded_ = false;
    std::vector<uint8_t> pixels_; // every level, the largest first, as build() made them
    BakedPixels baked_;           // or as load() found them
    std::vector<Glyph> glyphs_;   // by code point below kDirect
    Glyph replacement_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
    float pixelsPerEm_ = 1.0f;
};

struct TextVertex {
    eng::Vec3 position; // in the text's plane: x along the line, y up, in world units before the model
    eng::Vec2 uv;
    eng::Vec4 color;
};

// Lays out (already sanitised) text as quads, two triangles of six vertices per glyph,
// appended to `out`: lines split at '\n', each line `lineHeight` world units tall, aligned
// around the origin by `alignment`. Returns the number of vertices added.
size_t layoutText(const SdfFont& font, std::string_view text, float lineHeight, ui::TextAlignment alignment,
                  eng::Vec4 color, std::vector<TextVertex>& out);

// Reads a whole file; empty when it cannot be read.
std::vector<unsigned char> readFile(const std::string& path);
// The TrueType file the game writes with, from the system's fonts.
std::string findFontFile(bool bold = false);

} // namespace render
