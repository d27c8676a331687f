#include "platform/render/UiFonts.h"

#include "platform/render/BakedFile.h"
#include "platform/render/SdfFont.h"

#include <imgui.h>

#include <cmath>

namespace render {

namespace {

// Glyphs the game's text may hold: Latin with its supplements, general punctuation, the
// euro sign and the replacement character the sanitiser shows for broken bytes.
const ImWchar kGlyphRanges[] = {0x0020, 0x024F, 0x2010, 0x205E, 0x20AC, 0x20AC,
                                0x2190, 0x2193, 0xFFFD, 0xFFFD, 0};
// Both oversampling values also go into AtlasSettings, so changing one makes load() refuse files
// baked with the old value.
constexpr int kOversampleH = 2;
constexpr int kOversampleV = 1;
// No software mouse cursors (the system draws the pointer), and the atlas no taller than its
// glyphs need: half of a power-of-two height would be empty.
constexpr ImFontAtlasFlags kAtlasFlags =
    ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;

// What a saved atlas must have been made with to be used as it is.
struct AtlasSettings {
    char magic[8] = {'S', 'M', 'U', 'I', 'F', 'N', 'T', '1'};
    int32_t imguiVersion = IMGUI_VERSION_NUM;
    // ImWchar is two or four bytes depending on how ImGui is configured, which changes the size of
    // the ranges below and of the characters in SavedFont.
    int32_t wcharBytes = sizeof(ImWchar);
    int32_t oversampleH = kOversampleH;
    int32_t oversampleV = kOversampleV;
    int32_t flags = kAtlasFlags;
    // Holds rounded sizes rather than the scale, so a close scale that gives the same pixels still
    // matches: at 1.004 the largest size is 76 as at 1, while at 1.01 it is 77 and the file is
    // refused.
    std::array<float, UiFonts::kSizes.size()> pixelSizes{}; // at the window's scale
    int32_t firstBold = UiFonts::kFirstBold;
    std::array<ImWchar, sizeof kGlyphRanges / sizeof kGlyphRanges[0]> ranges{};

    explicit AtlasSettings(float scale) {
        for (size_t i = 0; i < pixelSizes.size(); ++i)
            pixelSizes[i] = UiFonts::pixelSize(i, scale);
        for (size_t i = 0; i < ranges.size(); ++i)
            ranges[i] = kGlyphRanges[i];
    }
    // Compares member by member, so a setting added above takes part without further code.
    bool operator==(const AtlasSettings&) const = default;
};

struct SavedGlyph {
    uint32_t codepoint = 0;
    uint8_t colored = 0, visible = 0;
    float advanceX = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct SavedFont {
    float fontSize = 0, ascent = 0, descent = 0;
    ImWchar fallbackChar = 0, ellipsisChar = 0, dotChar = 0;
    int32_t glyphCount = 0;
};

struct SavedTexture {
    int32_t width = 0, height = 0;
    // Where ImGui samples the texture for shapes instead of glyphs: the white pixel for fills,
    // uvLines for smooth lines by width.
    ImVec2 uvScale, uvWhitePixel;
    ImVec4 uvLines[IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1];
    int32_t fontCount = 0;
};

// ImGui indexes glyphs by code point, two arrays as long as the highest one: U+FFFD kept under
// its own code point would make them 64 Ki entries in every font, megabytes in all. It is the
// font's fallback, drawn for every character the atlas lacks, so it can sit at a code point the
// atlas has no glyph of (DEL, a control character) and still be drawn for U+FFFD.
constexpr ImWchar kReplacementSlot = 0x7F;

void buildLookupTable(ImFont& font) {
    ImFontGlyph* replacement = nullptr;
    for (ImFontGlyph& g : font.Glyphs) {
        if (g.Codepoint == kReplacementSlot) return font.BuildLookupTable();
        if (g.Codepoint == IM_UNICODE_CODEPOINT_INVALID) replacement = &g;
    }
    if (replacement != nullptr) {
        replacement->Codepoint = kReplacementSlot;
        font.FallbackChar = kReplacementSlot;
    }
    font.BuildLookupTable();
}

} // namespace

bool UiFonts::build(ImFontAtlas& atlas, float scale, std::string& error) {
    const std::string regularPath = findFontFile(false);
    const std::string boldPath = findFontFile(true);
    if (regularPath.empty()) {
        error = "no TrueType font was found (install fonts-dejavu-core)";
        return false;
    }
    // One copy of each file, for the build only: the atlas keeps its glyphs, not the fonts.
    std::vector<unsigned char> regular = readFile(regularPath);
    std::vector<unsigned char> bold =
        boldPath != regularPath ? readFile(boldPath) : std::vector<unsigned char>{};
    atlas.Clear();
    atlas.Flags |= kAtlasFlags;
    ImFontConfig config;
    config.OversampleH = kOversampleH;
    config.OversampleV = kOversampleV;
    config.PixelSnapH = false;
    config.FontDataOwnedByAtlas = false;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        std::vector<unsigned char>& file = i >= kFirstBold && !bold.empty() ? bold : regular;
        if (file.empty() ||
            atlas.AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), pixelSize(i, scale),
                                       &config, kGlyphRanges) == nullptr) {
            error = "the font " + regularPath + " could not be loaded";
            return false;
        }
    }
    if (!atlas.Build()) {
        error = "the font " + regularPath + " could not be loaded";
        return false;
    }
    atlas.ClearInputData();
    for (ImFont* font : atlas.Fonts)
        buildLookupTable(*font);
    return true;
}

bool UiFonts::save(const ImFontAtlas& atlas, float scale, const std::string& path, std::string& error) {
    // An atlas filled by load() is refused here too, since its TexPixelsAlpha8 stays null.
    if (atlas.TexPixelsAlpha8 == nullptr || atlas.Fonts.Size == 0) {
        error = "the atlas has no pixels to save";
        return false;
    }
    BakedWriter out;
    // The settings come first so that load() can refuse a file before it interprets anything else
    // in it.
    out.put(AtlasSettings(scale));
    SavedTexture texture;
    texture.width = atlas.TexWidth;
    texture.height = atlas.TexHeight;
    texture.uvScale = atlas.TexUvScale;
    texture.uvWhitePixel = atlas.TexUvWhitePixel;
    for (int i = 0; i <= IM_DRAWLIST_TEX_LINES_WIDTH_MAX; ++i)
        texture.uvLines[i] = atlas.TexUvLines[i];
    texture.fontCount = atlas.Fonts.Size;
    out.put(texture);
    for (const ImFont* font : atlas.Fonts) {
        out.put(SavedFont{font->FontSize, font->Ascent, font->Descent, font->FallbackChar, font->EllipsisChar,
                          font->DotChar, font->Glyphs.Size});
        for (const ImFontGlyph& g : font->Glyphs) {
            out.put(SavedGlyph{g.Codepoint, static_cast<uint8_t>(g.Colored), static_cast<uint8_t>(g.Visible),
                               g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
        }
    }
    out.putBytes(atlas.TexPixelsAlpha8,
                 static_cast<size_t>(atlas.TexWidth) * static_cast<size_t>(atlas.TexHeight));
    return out.save(path, error);
}

bool UiFonts::load(ImFontAtlas& atlas, float scale, const std::string& path, BakedPixels& alpha,
                   std::string& error) {
    error = path + " is missing, damaged or made for another scale or other fonts";
    alpha.release();
    BakedReader in = BakedReader::open(path);
    AtlasSettings settings(0.0f);
    SavedTexture texture;
    if (!in.get(settings) || !(settings == AtlasSettings(scale)) || !in.get(texture) || texture.width <= 0 ||
        texture.height <= 0 || texture.width > 16384 || texture.height > 16384 ||
        texture.fontCount != static_cast<int>(kSizes.size())) {
        return false;
    }
    atlas.Clear();
    for (int f = 0; f < texture.fontCount; ++f) {
        SavedFont saved;
        if (!in.get(saved) || saved.glyphCount <= 0 || saved.glyphCount >= 0xFFFF) {
            atlas.Clear();
            return false;
        }
        ImFont* font = IM_NEW(ImFont)();
        atlas.Fonts.push_back(font);
        font->ContainerAtlas = &atlas;
        font->FontSize = saved.fontSize;
        font->Ascent = saved.ascent;
        font->Descent = saved.descent;
        font->FallbackChar = saved.fallbackChar;
        font->EllipsisChar = saved.ellipsisChar;
        font->DotChar = saved.dotChar;
        font->Glyphs.resize(saved.glyphCount);
        for (ImFontGlyph& g : font->Glyphs) {
            SavedGlyph s;
            if (!in.get(s) || s.codepoint > IM_UNICODE_CODEPOINT_MAX) {
                atlas.Clear();
                return false;
            }
            g.Codepoint = s.codepoint;
            g.Colored = s.colored != 0;
            g.Visible = s.visible != 0;
            g.AdvanceX = s.advanceX;
            g.X0 = s.x0, g.Y0 = s.y0, g.X1 = s.x1, g.Y1 = s.y1;
            g.U0 = s.u0, g.V0 = s.v0, g.U1 = s.u1, g.V1 = s.v1;
        }
        buildLookupTable(*font);
    }
    const uint8_t* pixels = in.take(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height));
    if (pixels == nullptr || !in.atEnd()) {
        atlas.Clear();
        alpha.release();
        return false;
    }
    alpha.file = std::move(in.file());
    alpha.pixels = pixels;
    atlas.Flags |= kAtlasFlags;
    atlas.TexWidth = texture.width;
    atlas.TexHeight = texture.height;
    atlas.TexUvScale = texture.uvScale;
    atlas.TexUvWhitePixel = texture.uvWhitePixel;
    for (int i = 0; i <= IM_DRAWLIST_TEX_LINES_WIDTH_MAX; ++i)
        atlas.TexUvLines[i] = texture.uvLines[i];
    atlas.TexReady = true;
    error.clear();
    return true;
}

// Whole pixels: size 26 at scale 1.25 is 32.5 and becomes 33. `font` must be a valid index into
// kSizes.
float UiFonts::pixelSize(size_t font, float scale) {
    return std::round(kSizes[font] * scale);
}

std::string UiFonts::bakedPath() {
    return binaryFolder() + "supermarket-ui-fonts.bin";
}

} // namespace render
