#pragma once

#include "platform/engine/Math.h"
#include "platform/render/UiFonts.h"
#include "platform/ui/HitTest.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace adsdk {
struct ScreenModel;
}
namespace eng {
class World;
}
namespace ui {
class Widget;
}

namespace render {

// Where the pointer is and what it holds, for hover and pressed looks.
struct UiPointer {
    eng::Vec2 position{-1.0f}; // layout pixels, origin bottom left
    const ui::Widget* pressed = nullptr;
    const ui::Widget* focused = nullptr; // the game pad's focus, ringed
    bool hovering = false;               // a mouse is over the window (touch screens have no hover)
};

// Paints the widget model with Dear ImGui: every shown widget at its rectangle, scaled from
// layout pixels to the framebuffer, back to front; then the ads on the screen. Text goes
// through the display sanitiser and is clipped to its widget.
class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // The largest scale the fonts are made for. A denser screen draws them from the next larger
    // size, scaled down: every size made for 2.4 (a phone of three device pixels per CSS pixel)
    // needs an atlas taller than the 8192 pixels a GPU takes for a texture, and the page then
    // draws no widget at all; 1.5 keeps it under the 4096 pixels that every phone's GPU takes.
    static constexpr float kLargestFontScale = 1.5f;

    // Makes the ImGui context and the fonts for `scale` (framebuffer pixels per layout pixel).
    bool init(float scale, std::string& error);
    // Rebuilds the fonts when the scale moved enough to blur them; true when it did (the font
    // texture must be uploaded again).
    bool rescale(float scale);
    // The font atlas's pixels until they are released (once on the GPU).
    FontPixels fontPixels() const;
    void releaseFontPixels();

    void paint(const eng::World& world, eng::Vec2 framebuffer, float scale, const UiPointer& pointer,
               const adsdk::ScreenModel* ads, double seconds);
    // A short line of the window's own (where a screenshot went), drawn over everything at the
    // bottom of the screen until it is set empty.
    void setNotice(std::string_view text) { notice_.assign(text); }
    ImDrawData* drawData() const;

private:
    bool buildFonts(float scale, std::string& error);
    ImFont* fontFor(float pixels) const;

    ImGuiContext* context_ = nullptr;
    std::array<ImFont*, UiFonts::kSizes.size()> fonts_{};
    float fontScale_ = 0.0f;
    BakedPixels bakedPixels_; // the baked atlas's, until uploaded
    std::vector<ui::DrawItem> items_;
    std::string text_;
    std::string notice_;
};

} // namespace render
