/*
 * Makes a font into a distance-field atlas with mipmaps and turns strings into textured triangles
 * drawn from it. The atlas comes either from build(), which measures a TrueType file with
 * stb_truetype, or from load(), which takes back what save() wrote. Both fill the same glyph
 * table, metrics and pixels, and level() hides which of the two sources the pixels came from.
 * layoutText() needs just the glyphs and metrics, so text can still be laid out after
 * releasePixels() has dropped the pixels.
 */
#include "platform/render/SdfFont.h"

#include "platform/render/BakedFile.h"
#include "platform/ui/Utf8.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace render {

namespace {

constexpr char32_t kDirect = 0x250;    // Latin, Latin-1 and Latin Extended glyphs kept by code point
constexpr float kGlyphPixels = 40.0f;  // the em size the distances are measured at
constexpr int kPadding = 5;            // pixels of distance field around each glyph
constexpr unsigned char kOnEdge = 128; // the field's value on the outline
// The field loses 128 / 5 = 25.6 per pixel, so it falls from 128 on the outline to 0 exactly where
// the padding ends, 5 pixels out.
constexpr float kDistanceScale = 128.0f / kPadding;

// Leaves out the control codes 0x00-0x1F and 0x7F-0x9F. A code point refused here keeps an entry
// that is not present, so glyph() answers with the replacement.
bool wanted(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x180);
}

// Where a level starts when all are stored back to back, largest first: level 1 at 1024² =
// 1048576, level 2 at 1048576 + 512² = 1310720. Asked for kLevels it gives the size of the whole
// chain, 1398101 bytes.
constexpr size_t levelOffset(int level) {
    size_t offset = 0;
    for (int l = 0; l < level; ++l)
        offset +=
            static_cast<size_t>(SdfFont::kAtlasSize >> l) * static_cast<size_t>(SdfFont::kAtlasSize >> l);
    return offset;
}
constexpr size_t kAllLevels = levelOffset(SdfFont::kLevels);

// Each level after the first is the 2 × 2 mean of the one above, as GL's own mipmaps are.
void buildMipmaps(std::vector<uint8_t>& pixels) {
    for (int level = 1; level < SdfFont::kLevels; ++level) {
        const size_t above = SdfFont::kAtlasSize >> (level - 1);
        const size_t size = above / 2;
        const uint8_t* from = pixels.data() + levelOffset(level - 1);
        uint8_t* to = pixels.data() + levelOffset(level);
        for (size_t y = 0; y < size; ++y) {
            for (size_t x = 0; x < size; ++x) {
                const size_t at = 2 * y * above + 2 * x;
                // Four bytes add up to 1020 at most, so the sum needs more than a byte. The 2
                // added before dividing rounds to nearest: a sum of 7 gives 2, not 1.
                const unsigned sum = from[at] + from[at + 1] + from[at + above] + from[at + above + 1];
                to[y * size + x] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// What a saved atlas must have been made with to be used as it is.
struct AtlasSettings {
    // The defaults describe the running program, so load() compares the file's copy with a fresh
    // AtlasSettings. A change of the saved layout that the other members do not show, such as two
    // Glyph floats swapped, needs another magic.
    char magic[8] = {'S', 'M', 'S', 'D', 'F', 'A', 'T', '1'};
    int32_t atlasSize = SdfFont::kAtlasSize;
    int32_t levels = SdfFont::kLevels;
    int32_t direct = static_cast<int32_t>(kDirect);
    float glyphPixels = kGlyphPixels;
    int32_t padding = kPadding;
    int32_t onEdge = kOnEdge;
    // The glyph table is saved as raw bytes, so a Glyph of another size must make older files fail
    // the comparison.
    int32_t glyphBytes = sizeof(SdfFont::Glyph);

    bool operator==(const AtlasSettings&) const = default;
};

} // namespace

// Drops the old atlas first and sets loaded_ last, so a failed build leaves the font unloaded,
// even though the metrics and some glyphs may already be overwritten.
bool SdfFont::build(const std::vector<unsigned char>& ttf, std::string& error) {
    releasePixels();
    loaded_ = false;
    stbtt_fontinfo info;
    // stb gets a bare pointer without a length, so an empty file has to be turned away before the
    // call. Index 0 takes the first font of a collection.
    if (ttf.empty() || stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
        error = "the font file cannot be read";
        return false;
    }
    // This scale makes ascent minus descent 40 pixels tall. The em here is therefore that height
    // and not the font's own units per em, which is why the metrics below are divided by the same
    // difference. With ascent 1600, descent -400 and gap 200 they become 0.8, 0.2 and 0.1, a line
    // height of 1.1.
    const float scale = stbtt_ScaleForPixelHeight(&info, kGlyphPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float em = static_cast<float>(ascent - descent);
    ascent_ = static_cast<float>(ascent) / em;
    descent_ = static_cast<float>(-descent) / em;
    lineGap_ = static_cast<float>(gap) / em;
    pixelsPerEm_ = kGlyphPixels;

    std::vector<uint8_t> pixels(kAllLevels, 0);
    glyphs_.assign(kDirect, Glyph{});
    // Glyphs fill the atlas in rows from the top left, with one empty texel at the border and
    // between neighbours, so that filtering at full size does not mix two glyphs.
    int penX = 1, penY = 1, rowHeight = 0;
    auto place = [&](char32_t codePoint, Glyph& glyph) {
        // The advance is set before the shape is asked for, so a space counts as present and moves
        // the pen while its size stays 0.
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(codePoint), &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / kGlyphPixels;
        glyph.present = true;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(codePoint), kPadding,
                                                   kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
        if (sdf == nullptr) return true; // a blank (space): advance only
        // At penX 983 a glyph 40 wide still fits (983 + 40 + 1 = 1024); at 984 it starts a new
        // row, below the tallest glyph of the current one.
        if (penX + w + 1 > kAtlasSize) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > kAtlasSize) {
            stbtt_FreeSDF(sdf, nullptr);
            return false;
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels[static_cast<size_t>(penY + y) * kAtlasSize + static_cast<size_t>(penX + x)] =
                    sdf[y * w + x];
            }
        }
        stbtt_FreeSDF(sdf, nullptr);
        const float size = static_cast<float>(kAtlasSize);
        glyph.uvMin = {static_cast<float>(penX) / size, static_cast<float>(penY) / size};
        glyph.uvMax = {static_cast<float>(penX + w) / size, static_cast<float>(penY + h) / size};
        // stb measures y downwards from the baseline; ours runs up.
        glyph.offset = {static_cast<float>(xoff) / kGlyphPixels,
                        static_cast<float>(-(yoff + h)) / kGlyphPixels};
        // The size includes the padding, as the offset does. With yoff -30 and h 35 the quad's
        // bottom lies 5 pixels under the baseline, an offset of -0.125.
        glyph.size = {static_cast<float>(w) / kGlyphPixels, static_cast<float>(h) / kGlyphPixels};
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
        return true;
    };
    for (char32_t c = 0; c < kDirect; ++c) {
        // Index 0 means that the font has no glyph for the code.
        if (!wanted(c) || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0) continue;
        if (!place(c, glyphs_[c])) {
            error = "the font atlas is full";
            return false;
        }
    }
    // Cleared because place() leaves the rectangle of a blank glyph untouched, and an earlier
    // build's would show through.
    replacement_ = Glyph{};
    if (!place(stbtt_FindGlyphIndex(&info, 0xFFFD) != 0 ? 0xFFFD : U'?', replacement_)) {
        error = "the font atlas is full";
        return false;
    }
    // Has to wait until the last glyph is placed, since the smaller levels are computed from the
    // finished first one.
    buildMipmaps(pixels);
    pixels_ = std::move(pixels);
    loaded_ = true;
    return true;
}

// The order of the writes is the file format: load() reads the same values in the same order, so
// both must change together.
bool SdfFont::save(const std::string& path, std::string& error) const {
    const uint8_t* levels = level(0);
    if (!loaded_ || levels == nullptr) {
        error = "the atlas has no pixels to save";
        return false;
    }
    BakedWriter out;
    out.put(AtlasSettings{});
    out.put(ascent_);
    out.put(descent_);
    out.put(lineGap_);
    out.put(pixelsPerEm_);
    out.putBytes(glyphs_.data(), glyphs_.size() * sizeof(Glyph));
    out.put(replacement_);
    out.putBytes(levels, kAllLevels);
    return out.save(path, error);
}

// Reads everything into locals and touches the members after the last check, so unlike build() a
// failure leaves the font as it was.
bool SdfFont::load(const std::string& path, std::string& error) {
    BakedReader in = BakedReader::open(path);
    AtlasSettings settings;
    std::vector<Glyph> glyphs(kDirect);
    Glyph replacement;
    const uint8_t* pixels = nullptr;
    float ascent = 0, descent = 0, lineGap = 0, pixelsPerEm = 0;
    // The settings are compared first because the sizes of the glyph table and the pixels, which
    // the file does not record, follow from them. Bytes left over at the end also count as damage.
    if (!in.get(settings) || !(settings == AtlasSettings{}) || !in.get(ascent) || !in.get(descent) ||
        !in.get(lineGap) || !in.get(pixelsPerEm) ||
        !in.getBytes(glyphs.data(), glyphs.size() * sizeof(Glyph)) || !in.get(replacement) ||
        (pixels = in.take(kAllLevels)) == nullptr || !in.atEnd()) {
        error = path + " is missing, damaged or made for other atlas settings";
        return false;
    }
    ascent_ = ascent;
    descent_ = descent;
    lineGap_ = lineGap;
    pixelsPerEm_ = pixelsPerEm;
    glyphs_ = std::move(glyphs);
    replacement_ = replacement;
    // Also releases baked_, so it must run before the new file and pointer are stored there.
    releasePixels();
    baked_.file = std::move(in.file());
    baked_.pixels = pixels;
    loaded_ = true;
    return true;
}

const uint8_t* SdfFont::level(int level) const {
    const uint8_t* levels = !baked_.empty() ? baked_.pixels : pixels_.data();
    // The null test comes before the offset is added, or a released atlas would yield a non-null
    // pointer.
    if (levels == nullptr || level < 0 || level >= kLevels) return nullptr;
    return levels + levelOffset(level);
}

std::string SdfFont::bakedPath() {
    return binaryFolder() + "supermarket-world-text.bin";
}

void SdfFont::releasePixels() {
    pixels_.clear();
    // clear() alone keeps the capacity, about 1.4 MB here.
    pixels_.shrink_to_fit();
    baked_.release();
}

// The size test also covers a font that was never built or loaded: its table is empty, and the
// default replacement has neither size nor advance.
const SdfFont::Glyph& SdfFont::glyph(char32_t codePoint) const {
    if (codePoint < glyphs_.size() && glyphs_[codePoint].present) return glyphs_[codePoint];
    return replacement_;
}

size_t layoutText(const SdfFont& font, std::string_view text, float lineHeight, ui::TextAlignment alignment,
                  eng::Vec4 color, std::vector<TextVertex>& out) {
    if (!font.loaded() || text.empty()) return 0;
    // `out` may already hold other texts, so the count returned is measured from here.
    const size_t start = out.size();
    // Sizes in ems are scaled so that one line is lineHeight tall.
    const float unit = lineHeight / font.lineHeight();
    int lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    using A = ui::TextAlignment;
    const int column =
        alignment == A::UpperLeft || alignment == A::MiddleLeft || alignment == A::LowerLeft      ? 0
        : alignment == A::UpperRight || alignment == A::MiddleRight || alignment == A::LowerRight ? 2
                                                                                                  : 1;
    const int row = alignment == A::UpperLeft || alignment == A::UpperCenter || alignment == A::UpperRight ? 0
                    : alignment == A::LowerLeft || alignment == A::LowerCenter || alignment == A::LowerRight
                        ? 2
                        : 1;
    // The top of the block: the origin is at its top, middle or bottom.
    const float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;

    size_t offset = 0;
    int line = 0;
    // With `<=` a text ending in '\n' gets its empty last line, matching the count above: "a\n"
    // runs at offsets 0 and 2, then stops at 3.
    while (offset <= text.size()) {
        size_t end = text.find('\n', offset);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(offset, end - offset);
        // The line is walked twice, because a centred or right-aligned pen cannot start before the
        // whole width is known.
        float width = 0.0f;
        for (size_t i = 0; i < piece.size();) {
            char32_t c = 0;
            i += ui::utf8::decode(piece, i, c);
            width += font.glyph(c).advance * unit;
        }
        float penX = column == 0 ? 0.0f : column == 1 ? -width * 0.5f : -width;
        // With ascent 0.8, a font line height of 1, lineHeight 0.5 and two middle-aligned lines,
        // top is 0.5 and the baselines fall at 0.1 and -0.4.
        const float baseline = top - static_cast<float>(line) * lineHeight - font.ascent() * unit;
        for (size_t i = 0; i < piece.size();) {
            char32_t c = 0;
            i += ui::utf8::decode(piece, i, c);
            const SdfFont::Glyph& g = font.glyph(c);
            if (g.size.x > 0.0f) {
                const eng::Vec2 lo{penX + g.offset.x * unit, baseline + g.offset.y * unit};
                const eng::Vec2 hi = lo + g.size * unit;
                // Atlas rows run downwards: the glyph's top is at uvMin.y.
                const TextVertex a{{lo.x, lo.y, 0.0f}, {g.uvMin.x, g.uvMax.y}, color};
                const TextVertex b{{hi.x, lo.y, 0.0f}, {g.uvMax.x, g.uvMax.y}, color};
                const TextVertex cc{{hi.x, hi.y, 0.0f}, {g.uvMax.x, g.uvMin.y}, color};
                const TextVertex d{{lo.x, hi.y, 0.0f}, {g.uvMin.x, g.uvMin.y}, color};
                // Both triangles share the diagonal from a to cc and run counterclockwise with y
                // up.
                out.push_back(a);
                out.push_back(b);
                out.push_back(cc);
                out.push_back(a);
                out.push_back(cc);
                out.push_back(d);
            }
            penX += g.advance * unit;
        }
        ++line;
        offset = end + 1;
    }
    return out.size() - start;
}

// An unreadable file and an empty one look the same to the caller; build() rejects both.
std::vector<unsigned char> readFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

// The order is the preference: a bold request falls back to regular faces, and the result is empty
// when none of the paths exists.
std::string findFontFile(bool bold) {
    const char* const candidates[] = {
        bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
             : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/system/fonts/Roboto-Regular.ttf",
    };
    std::error_code ec;
    for (const char* path : candidates) {
        // Passing the error code makes a path that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::exists(path, ec)) return path;
    }
    return {};
}

} // namespace render
