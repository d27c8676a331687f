// The font atlases baked at build time: what is loaded is what was built, the build's own
// files load, and a damaged or mismatched file is refused (the game then builds the atlas).
#include "support/TempDir.h"

#include "platform/render/SdfFont.h"
#include "platform/render/UiFonts.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void truncate(const fs::path& path, std::uintmax_t by) {
    fs::resize_file(path, fs::file_size(path) - by);
}

class BakedFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (render::findFontFile(false).empty()) GTEST_SKIP() << "no system font";
    }
    testsupport::TempDir dir_;
};

TEST_F(BakedFontsTest, WorldTextAtlasComesBackAsBuilt) {
    render::SdfFont built;
    std::string error;
    ASSERT_TRUE(built.build(render::readFile(render::findFontFile(false)), error)) << error;
    const fs::path file = dir_.path() / "world-text.bin";
    ASSERT_TRUE(built.save(file.string(), error)) << error;

    render::SdfFont loaded;
    ASSERT_TRUE(loaded.load(file.string(), error)) << error;
    EXPECT_FLOAT_EQ(loaded.lineHeight(), built.lineHeight());
    for (char32_t c : {U'A', U'g', U'\u00e9', U'\uffff'}) {
        EXPECT_EQ(loaded.glyph(c).uvMin, built.glyph(c).uvMin);
        EXPECT_EQ(loaded.glyph(c).advance, built.glyph(c).advance);
    }
    for (int level = 0; level < render::SdfFont::kLevels; ++level) {
        const size_t size = static_cast<size_t>(render::SdfFont::kAtlasSize >> level);
        ASSERT_TRUE(std::equal(built.level(level), built.level(level) + size * size, loaded.level(level)))
            << "level " << level;
    }
    // Each mipmap is the rounded mean of the 2 × 2 pixels above it.
    const uint8_t* top = built.level(0);
    const uint8_t* next = built.level(1);
    const size_t row = render::SdfFont::kAtlasSize;
    for (size_t at : {0u, 300u, 70000u}) {
        const size_t y = at / (row / 2), x = at % (row / 2);
        const size_t i = 2 * y * row + 2 * x;
        EXPECT_EQ(next[at], (top[i] + top[i + 1] + top[i + row] + top[i + row + 1] + 2) / 4);
    }

    // A loaded atlas (its pixels read where they lie in the file) saves the same file again.
    const fs::path again = dir_.path() / "world-text-again.bin";
    ASSERT_TRUE(loaded.save(again.string(), error)) << error;
    EXPECT_EQ(render::readFile(again.string()), render::readFile(file.string()));

    loaded.releasePixels();
    EXPECT_TRUE(loaded.loaded()); // the glyphs stay for the text layout
    EXPECT_EQ(loaded.level(0), nullptr);

    truncate(file, 1);
    render::SdfFont damaged;
    EXPECT_FALSE(damaged.load(file.string(), error));
    EXPECT_FALSE(damaged.loaded());
}

// Broken text shows the replacement character, and so does any character the fonts lack; its
// glyph must not stretch the code-point index of every font to U+FFFD.
TEST_F(BakedFontsTest, WidgetFontsDrawTheReplacementGlyphWithAShortIndex) {
    ImFontAtlas built;
    std::string error;
    ASSERT_TRUE(render::UiFonts::build(built, 1.0f, error)) << error;
    for (const ImFont* font : built.Fonts) {
        const ImFontGlyph* replacement = font->FindGlyph(ImWchar(0xFFFD));
        ASSERT_NE(replacement, nullptr);
        EXPECT_TRUE(replacement->Visible);
        EXPECT_NE(replacement, font->FindGlyph(ImWchar('?')));
        EXPECT_EQ(font->FindGlyph(ImWchar(0x4E2D)), replacement);
        EXPECT_EQ(font->GetCharAdvance(ImWchar(0xFFFD)), replacement->AdvanceX);
        EXPECT_LT(font->IndexLookup.Size, 0x3000);
    }
}

TEST_F(BakedFontsTest, WidgetAtlasComesBackAsBuiltForItsScaleOnly) {
    ImFontAtlas built;
    std::string error;
    ASSERT_TRUE(render::UiFonts::build(built, 1.0f, error)) << error;
    const fs::path file = dir_.path() / "ui-fonts.bin";
    ASSERT_TRUE(render::UiFonts::save(built, 1.0f, file.string(), error)) << error;

    ImFontAtlas loaded;
    render::BakedPixels alpha;
    ASSERT_TRUE(render::UiFonts::load(loaded, 1.0f, file.string(), alpha, error)) << error;
    EXPECT_TRUE(loaded.IsBuilt());
    ASSERT_EQ(loaded.Fonts.Size, built.Fonts.Size);
    ASSERT_EQ(loaded.TexWidth, built.TexWidth);
    ASSERT_EQ(loaded.TexHeight, built.TexHeight);
    ASSERT_FALSE(alpha.empty());
    EXPECT_TRUE(std::equal(alpha.pixels, alpha.pixels + static_cast<size_t>(built.TexWidth) * built.TexHeight,
                           built.TexPixelsAlpha8));
    EXPECT_EQ(loaded.TexUvWhitePixel.x, built.TexUvWhitePixel.x);
    for (int f = 0; f < built.Fonts.Size; ++f) {
        const ImFont& a = *built.Fonts[f];
        const ImFont& b = *loaded.Fonts[f];
        EXPECT_EQ(b.FontSize, a.FontSize);
        EXPECT_EQ(b.Glyphs.Size, a.Glyphs.Size);
        for (ImWchar c : {ImWchar('W'), ImWchar(0x20AC), ImWchar(0x4E2D)}) { // the last one falls back
            EXPECT_EQ(b.FindGlyph(c)->U0, a.FindGlyph(c)->U0) << f << " " << c;
            EXPECT_EQ(b.GetCharAdvance(c), a.GetCharAdvance(c)) << f << " " << c;
        }
        const char* text = "Crackerz  $4.11 \xe2\x80\xa6";
        EXPECT_EQ(b.CalcTextSizeA(b.FontSize, FLT_MAX, 0.0f, text).x,
                  a.CalcTextSizeA(a.FontSize, FLT_MAX, 0.0f, text).x);
    }

    // Another window height needs other pixel sizes: not these.
    ImFontAtlas other;
    EXPECT_FALSE(render::UiFonts::load(other, 1.5f, file.string(), alpha, error));
    truncate(file, 1);
    EXPECT_FALSE(render::UiFonts::load(other, 1.0f, file.string(), alpha, error));
    EXPECT_EQ(other.Fonts.Size, 0);
}

// The files the build baked beside the binaries load as they are.
TEST_F(BakedFontsTest, BuildBakedBothAtlases) {
    std::string error;
    render::SdfFont worldText;
    EXPECT_TRUE(worldText.load(render::SdfFont::bakedPath(), error)) << error;
    ImFontAtlas atlas;
    render::BakedPixels alpha;
    EXPECT_TRUE(render::UiFonts::load(atlas, 1.0f, render::UiFonts::bakedPath(), alpha, error)) << error;
}

} // namespace
