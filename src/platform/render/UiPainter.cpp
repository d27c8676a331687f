/*
 * Paints the world's widgets, the simulated ads and a notice into ImGui's background draw list,
 * using ImGui for vertices and fonts but none of its widgets. init() creates the context and the
 * fonts and must come first; paint() then runs a whole ImGui frame, and drawData() hands out its
 * result. Positions arrive in layout pixels with y up and pass through Mapper into framebuffer
 * pixels with y down. Font pixels come from the baked file or from a fresh build, and fontPixels()
 * must be read before releaseFontPixels() drops them. After a change of window scale, rescale()
 * decides whether the fonts are worth making again.
 */
#include "platform/render/UiPainter.h"

#include "platform/ads/ScreenModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/AdsOverlay.h"
#include "platform/render/Sprites.h"
#include "platform/render/UiFonts.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Utf8.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace render {

namespace {

// alphaScale multiplies the colour's own alpha, so 0.5 scaled by 0.6 becomes 0.3; channels outside
// 0 to 1 are clamped rather than wrapped into a neighbouring byte.
ImU32 toU32(const ui::Color& c, float alphaScale = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f),
                                                 std::clamp(c.a * alphaScale, 0.0f, 1.0f)));
}

// Brightness changes, opacity does not. The cap matters when lightening: 0.95 times 1.08 would be
// 1.026 and is held at 1.
ui::Color scaled(const ui::Color& c, float factor) {
    return ui::Color{std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor),
                     c.a};
}

// A widget that cannot be used now: its colour drained towards grey and faded.
ui::Color disabled(const ui::Color& c) {
    // The weights add up to 1, so white gives a grey of 1 and ends at 0.9, while black ends at
    // 0.1: a disabled widget keeps some contrast but reaches neither extreme.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return ui::Color{grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, c.a * 0.55f};
}

// Layout pixels (origin bottom left) to framebuffer pixels (origin top left).
struct Mapper {
    // Framebuffer pixels per layout pixel.
    float scale;
    float height; // framebuffer height

    // With a scale of 2 and a framebuffer 1440 high, layout point (10, 20) lands at (20, 1400).
    ImVec2 point(eng::Vec2 p) const { return ImVec2(p.x * scale, height - p.y * scale); }
    void rect(const ui::Rect& r, ImVec2& min, ImVec2& max) const {
        // Flipping y swaps the edges: the layout rectangle's upper edge, max.y, becomes the
        // smaller framebuffer y. Taking min.y here would give a rectangle of negative height,
        // which paint() skips.
        min = ImVec2(r.min.x * scale, height - r.max.y * scale);
        max = ImVec2(r.max.x * scale, height - r.min.y * scale);
    }
};

// Turns the vertices drawn since `firstVertex` about `centre` (framebuffer pixels, y down) as
// `turn` says (layout space, y up).
void turnVertices(ImDrawList& list, int firstVertex, ImVec2 centre, const ui::ScreenTurn& turn) {
    // The y difference is negated on the way into layout space and again on the way back, so a
    // turn has the same sense on screen as in the layout.
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        const eng::Vec2 turned = turn.apply({p.x - centre.x, centre.y - p.y});
        p = ImVec2(centre.x + turned.x, centre.y - turned.y);
    }
}

// One laid-out line: pointers into the caller's text, which must outlive the drawing, and the
// width in framebuffer pixels.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Text in a box: wrapped at words or split at line feeds, aligned, clipped to `clip`.
void drawText(ImDrawList& list, ImFont* font, float size, ImVec2 min, ImVec2 max, const ImVec4& clip,
              std::string_view text, ui::TextAlignment alignment, bool wrap, ImU32 color) {
    if (font == nullptr || text.empty() || size <= 0.0f) return;
    constexpr size_t kMaxLines = 64;
    std::array<Line, kMaxLines> lines{};
    size_t count = 0;
    const float boxWidth = max.x - min.x;
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    // The wrap function wants a factor relative to the font's own size: text of 22 pixels in a
    // 26-pixel font has a factor of about 0.85.
    const float fontScale = size / font->FontSize;
    // The end itself is allowed as a start, so text that ends in a line feed gets a last empty
    // line, which counts towards the block's height. Lines past kMaxLines are dropped.
    while (cursor <= end && count < kMaxLines) {
        const char* lineEnd =
            static_cast<const char*>(memchr(cursor, '\n', static_cast<size_t>(end - cursor)));
        if (lineEnd == nullptr) lineEnd = end;
        if (wrap && boxWidth > 0.0f) {
            const char* wrapped = font->CalcWordWrapPositionA(fontScale, cursor, lineEnd, boxWidth);
            // A wrap position counts only when it lies past the cursor; this makes each pass move
            // forward. Otherwise the line runs on to its line feed or the end, and the clip
            // rectangle cuts what sticks out.
            if (wrapped > cursor && wrapped < lineEnd) lineEnd = wrapped;
        }
        const char* shownEnd = lineEnd;
        // Trailing spaces go before the width is measured, or centred and right-aligned lines
        // would look shifted to the left.
        while (shownEnd > cursor && shownEnd[-1] == ' ')
            --shownEnd;
        lines[count++] = Line{cursor, shownEnd, font->CalcTextSizeA(size, FLT_MAX, 0.0f, cursor, shownEnd).x};
        if (lineEnd == end) break;
        cursor = lineEnd;
        // A line feed is consumed alone, so two in a row leave an empty line. At a wrap, the
        // spaces are skipped instead, so that the next line starts flush with a word.
        if (*cursor == '\n') {
            ++cursor;
        } else {
            while (cursor < end && *cursor == ' ')
                ++cursor;
        }
    }
    using A = ui::TextAlignment;
    // Column 0, 1 or 2 stands for left, centre or right; the row below does the same for top,
    // middle and bottom.
    const int column =
        alignment == A::UpperLeft || alignment == A::MiddleLeft || alignment == A::LowerLeft         ? 0
        : alignment == A::UpperCenter || alignment == A::MiddleCenter || alignment == A::LowerCenter ? 1
                                                                                                     : 2;
    const int row =
        alignment == A::UpperLeft || alignment == A::UpperCenter || alignment == A::UpperRight      ? 0
        : alignment == A::MiddleLeft || alignment == A::MiddleCenter || alignment == A::MiddleRight ? 1
                                                                                                    : 2;
    // Lines are spaced by exactly the text size. Three lines of 20 in a box from 0 to 100 make a
    // block of 60, which starts at 20 when centred. A block taller than its box overflows on both
    // sides when centred, and the clip trims it.
    const float blockHeight = static_cast<float>(count) * size;
    float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - blockHeight) * 0.5f : max.y - blockHeight;
    for (size_t i = 0; i < count; ++i) {
        const Line& line = lines[i];
        const float x = column == 0   ? min.x
                        : column == 1 ? (min.x + max.x - line.width) * 0.5f
                                      : max.x - line.width;
        // Empty lines draw nothing but still advance y. Only the drawn position is floored; y
        // keeps its fraction, so rounding does not add up from line to line.
        if (line.end > line.begin)
            list.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), color, line.begin, line.end, 0.0f,
                         &clip);
        y += size;
    }
}

} // namespace

// The context owns the font atlas, as it was created without a shared one, so the fonts behind
// fonts_ go with it. It is null if init() never ran.
UiPainter::~UiPainter() {
    if (context_ != nullptr) ImGui::DestroyContext(context_);
}

bool UiPainter::init(float scale, std::string& error) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Without file names ImGui writes neither its settings nor a log to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    return buildFonts(scale, error);
}

bool UiPainter::buildFonts(float windowScale, std::string& error) {
    // Above the largest scale the fonts stay at that size and text is enlarged when drawn, which
    // bounds the size of the atlas.
    const float scale = std::min(windowScale, kLargestFontScale);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The baked atlas when the window has the scale it was baked for, else a build.
    if (!UiFonts::load(atlas, scale, UiFonts::bakedPath(), bakedPixels_, error) &&
        !UiFonts::build(atlas, scale, error)) {
        return false;
    }
    // Both load() and build() add fonts in the order of UiFonts::kSizes, and fontFor() relies on
    // the index meaning the same size here. Both clear the atlas first, so the old pointers must
    // be fetched anew.
    for (size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = atlas.Fonts[static_cast<int>(i)];
    // The capped scale is kept, not the window's: fontFor() divides by it and rescale() compares
    // with it.
    fontScale_ = scale;
    return true;
}

// True only when the fonts were made again, so the atlas pixels and glyph positions have changed
// and a texture made from the old ones no longer fits.
bool UiPainter::rescale(float scale) {
    if (context_ == nullptr || scale <= 0.0f) return false;
    // Changes under a tenth are ignored: with fonts made for 1, a scale of 1.05 keeps them and 1.2
    // replaces them. Both sides are capped, so growing further beyond the largest font scale never
    // causes a rebuild.
    if (std::abs(std::min(scale, kLargestFontScale) - fontScale_) < fontScale_ * 0.1f) return false;
    ImGui::SetCurrentContext(context_);
    std::string error;
    if (buildFonts(scale, error)) return true;
    eng::Log::write("render: " + error);
    return false;
}

FontPixels UiPainter::fontPixels() const {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // A loaded atlas has its pixels in bakedPixels_ alone, with none in ImGui's own buffer; a
    // failed load releases bakedPixels_, so after a build the atlas's buffer is the one used.
    const uint8_t* alpha = !bakedPixels_.empty() ? bakedPixels_.pixels : atlas.TexPixelsAlpha8;
    return FontPixels{alpha, atlas.TexWidth, atlas.TexHeight};
}

// Call it once the pixels have been copied to a texture. Glyph metrics and texture coordinates
// stay in the atlas, so text can still be measured and drawn.
void UiPainter::releaseFontPixels() {
    bakedPixels_.release();
    ImGui::GetIO().Fonts->ClearTexData();
}

ImFont* UiPainter::fontFor(float pixels) const {
    // The first size at least as large, drawn scaled down a little: never blown up.
    const float wanted = pixels / std::max(fontScale_, 1e-3f);
    // The half pixel of slack keeps a small excess from jumping a size: with a font scale of 1, 18
    // and 20.4 both take the 20-pixel font, while 21 takes 26. Beyond the largest size the last
    // font serves.
    for (size_t i = 0; i < UiFonts::kSizes.size(); ++i) {
        if (UiFonts::kSizes[i] >= wanted - 0.5f) return fonts_[i];
    }
    return fonts_.back();
}

// The data belongs to ImGui and holds until the next paint() starts a new frame.
ImDrawData* UiPainter::drawData() const {
    return context_ != nullptr ? ImGui::GetDrawData() : nullptr;
}

// Everything goes into one list, so the order of the code is the order of the layers: widgets,
// focus ring, banners, full-screen ad or consent form, and the notice on top.
void UiPainter::paint(const eng::World& world, eng::Vec2 framebuffer, float scale, const UiPointer& pointer,
                      const adsdk::ScreenModel* ads, double seconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Coordinates are already in framebuffer pixels when they reach ImGui, hence a framebuffer
    // scale of 1.
    io.DisplaySize = ImVec2(framebuffer.x, framebuffer.y);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui requires a positive step, but nothing drawn here depends on it; the blinking caret
    // runs on `seconds`.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Mapper map{scale, framebuffer.y};

    // The widget a mouse hovers: the one the hit test gives, or the selectable above it.
    const ui::Widget* hovered = pointer.hovering ? ui::hitTest(world, pointer.position) : nullptr;

    // The order of the items is the paint order: a later one covers an earlier one.
    ui::collectDrawList(world, items_);
    for (const ui::DrawItem& item : items_) {
        const ui::Widget& widget = *item.widget;
        if (!widget.visible()) continue;
        ImVec2 min, max;
        map.rect(item.rect, min, max);
        if (max.x <= min.x || max.y <= min.y) continue;
        const ImVec4 clip(min.x, min.y, max.x, max.y);
        const float smallSide = std::min(max.x - min.x, max.y - min.y);
        // Marks where this widget's vertices start. The widget is drawn upright and only these
        // vertices are turned at the end of the pass; text is clipped on the CPU as it is added,
        // so its clipped shape turns along with it.
        const int firstVertex = list.VtxBuffer.Size;

        if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
            ui::Color color = button->color;
            // The first state that applies wins: disabled, then pressed, then hovered. Hovering
            // another widget on the same object also lights the button.
            if (!button->interactable) {
                color = disabled(color);
            } else if (pointer.pressed == button) {
                color = scaled(color, 0.78f);
            } else if (hovered != nullptr && (hovered == button || &hovered->object() == &button->object())) {
                color = scaled(color, 1.08f);
            }
            const ImU32 fill = toU32(color);
            if (!drawSprite(list, button->sprite, min, max, fill)) {
                // Corners are 12 layout pixels, but at most a quarter of the shorter side: a
                // button 30 pixels high at scale 1 gets 7.5.
                const float rounding = std::min(12.0f * scale, smallSide * 0.25f);
                list.AddRectFilled(min, max, fill, rounding);
                // A darker lip along the bottom makes it read as something to press.
                if (color.a > 0.3f && pointer.pressed != button) {
                    list.AddRect(min, max, toU32(scaled(color, 0.7f), 0.8f), rounding, 0,
                                 std::max(1.0f, scale));
                }
            }
        } else if (const auto* slider = dynamic_cast<const ui::Slider*>(&widget)) {
            const float t = slider->normalizedValue();
            const float mid = (min.y + max.y) * 0.5f;
            const float half = std::max(2.0f, (max.y - min.y) * 0.18f);
            const float knob = std::max(4.0f, (max.y - min.y) * 0.45f);
            // The knob's centre travels between points one radius inside the edges, so it never
            // leaves the widget. A slider 200 wide and 40 high has a radius of 18, and the centre
            // goes from 18 to 182, with 100 at half way.
            const float x = min.x + knob + (max.x - min.x - 2.0f * knob) * t;
            const ui::Color back =
                slider->interactable ? slider->backgroundColor : disabled(slider->backgroundColor);
            list.AddRectFilled(ImVec2(min.x + knob * 0.5f, mid - half),
                               ImVec2(max.x - knob * 0.5f, mid + half), toU32(back), half);
            // The fill ends at the knob's centre, and the knob is drawn afterwards to cover that
            // end.
            list.AddRectFilled(ImVec2(min.x + knob * 0.5f, mid - half), ImVec2(x, mid + half),
                               toU32(slider->fillColor), half);
            list.AddCircleFilled(ImVec2(x, mid), knob, toU32(slider->handleColor), 28);
            list.AddCircle(ImVec2(x, mid), knob, IM_COL32(0, 0, 0, 70), 28, std::max(1.0f, scale));
        } else if (const auto* field = dynamic_cast<const ui::InputField*>(&widget)) {
            const float rounding = std::min(8.0f * scale, smallSide * 0.3f);
            list.AddRectFilled(min, max, toU32(field->interactable ? field->color : disabled(field->color)),
                               rounding);
            list.AddRect(min, max, field->isFocused() ? IM_COL32(40, 120, 230, 255) : IM_COL32(0, 0, 0, 70),
                         rounding, 0, std::max(1.0f, (field->isFocused() ? 2.0f : 1.0f) * scale));
            const float pad = 10.0f * scale;
            const ImVec2 inMin(min.x + pad, min.y), inMax(max.x - pad, max.y);
            const ImVec4 inner(inMin.x, inMin.y, inMax.x, inMax.y);
            const float size = field->fontSize * scale;
            ImFont* font = fontFor(size);
            const bool empty = field->text().empty();
            // text_ is a scratch buffer shared with the labels and the notice; each use refills it
            // and finishes drawing before the next.
            ui::utf8::sanitizeForDisplay(empty ? std::string_view(field->placeholder) : field->text(), text_);
            // The field shows a single line, so line feeds become spaces before the width is
            // measured.
            std::replace(text_.begin(), text_.end(), '\n', ' ');
            const ImU32 color = toU32(empty ? field->placeholderColor : field->textColor);
            // Long text shows its end, where the typing happens.
            float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text_.c_str()).x;
            const float room = inMax.x - inMin.x;
            // With 300 pixels of text in a room of 200, x lies 300 left of the inner right edge
            // and the clip hides the first 100. A placeholder stays at the left even when too
            // long.
            const float x = width > room && !empty ? inMax.x - width : inMin.x;
            const float y = (min.y + max.y - size) * 0.5f;
            if (!text_.empty())
                list.AddText(font, size, ImVec2(x, y), color, text_.c_str(), text_.c_str() + text_.size(),
                             0.0f, &inner);
            // The caret shows for the first 0.6 of each second. It follows the text, held at the
            // inner right edge when the text overflows, and sits at the start when only the
            // placeholder shows.
            if (field->isFocused() && std::fmod(seconds, 1.0) < 0.6) {
                const float caret = empty ? inMin.x : std::min(inMin.x + width, inMax.x);
                list.AddLine(ImVec2(caret + 1.0f, y), ImVec2(caret + 1.0f, y + size), toU32(field->textColor),
                             std::max(1.0f, scale * 1.5f));
            }
        } else if (const auto* image = dynamic_cast<const ui::Image*>(&widget)) {
            const ImU32 fill = toU32(image->color);
            if (!drawSprite(list, image->sprite, min, max, fill)) {
                // A panel is itself an Image, so it arrives in this branch and differs only by its
                // rounded corners.
                const bool panel = dynamic_cast<const ui::Panel*>(image) != nullptr;
                list.AddRectFilled(min, max, fill, panel ? std::min(14.0f * scale, smallSide * 0.12f) : 0.0f);
            }
        } else if (const auto* label = dynamic_cast<const ui::TextLabel*>(&widget)) {
            ui::utf8::sanitizeForDisplay(label->text, text_);
            const float size = label->fontSize * scale;
            drawText(list, fontFor(size), size, min, max, clip, text_, label->alignment, label->wordWrap,
                     toU32(label->color));
        } else if (const auto* stick = dynamic_cast<const touch::Joystick*>(&widget)) {
            // Centres and radius are given in layout pixels, so they are mapped separately from
            // the widget's rectangle, and nothing clips the circles to it.
            const ImVec2 base = map.point(stick->baseCenter());
            const float radius = stick->radius * scale;
            list.AddCircleFilled(base, radius, toU32(stick->baseColor), 40);
            list.AddCircle(base, radius, toU32(stick->knobColor, 0.6f), 40, std::max(1.0f, 2.0f * scale));
            list.AddCircleFilled(map.point(stick->knobCenter()), radius * 0.45f, toU32(stick->knobColor), 32);
        }
        // Look pads and plain widgets draw nothing.
        if (const ui::ScreenTurn turn = widget.screenTurn(); !turn.isIdentity())
            turnVertices(list, firstVertex, ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f), turn);
    }
    // The pad's focus: a ring just outside the widget, over whatever lies next to it.
    if (pointer.focused != nullptr && pointer.focused->visible()) {
        ImVec2 min, max;
        map.rect(pointer.focused->screenRect(), min, max);
        const float gap = 3.0f * scale;
        list.AddRect(ImVec2(min.x - gap, min.y - gap), ImVec2(max.x + gap, max.y + gap),
                     IM_COL32(255, 214, 40, 255), std::min(14.0f * scale, (max.y - min.y) * 0.3f), 0,
                     std::max(2.0f, 3.0f * scale));
    }

    if (ads != nullptr) {
        const eng::Vec2 screen = world.screenSize();
        ImFont* small = fontFor(14.0f * scale);
        ImFont* large = fontFor(40.0f * scale);
        for (const adsdk::BannerOnScreen& banner : ads->banners) {
            ImVec2 min, max;
            map.rect(bannerRect(banner, screen), min, max);
            // Opaque: the scene is not drawn under it (rowsBesideBanners).
            list.AddRectFilled(min, max, IM_COL32(250, 250, 250, 255));
            list.AddRect(min, max, IM_COL32(60, 60, 60, 255));
            list.AddRectFilled(min, ImVec2(min.x + 26.0f * scale, min.y + 16.0f * scale),
                               IM_COL32(250, 190, 30, 255));
            list.AddText(small, 12.0f * scale, ImVec2(min.x + 3.0f * scale, min.y + 1.0f * scale),
                         IM_COL32_BLACK, "Ad");
            drawText(list, small, 14.0f * scale, min, max, ImVec4(min.x, min.y, max.x, max.y), "Test banner",
                     ui::TextAlignment::MiddleCenter, false, IM_COL32(40, 40, 40, 255));
        }
        const AdsLayout layout = layoutAds(*ads, screen);
        // Draws one captioned ad button from a layout rectangle, using the small font at 20 layout
        // pixels.
        auto box = [&](const ui::Rect& r, ImU32 fill, const char* caption) {
            ImVec2 min, max;
            map.rect(r, min, max);
            list.AddRectFilled(min, max, fill, 10.0f * scale);
            drawText(list, small, 20.0f * scale, min, max, ImVec4(min.x, min.y, max.x, max.y), caption,
                     ui::TextAlignment::MiddleCenter, false, IM_COL32_WHITE);
        };
        // A full-screen ad takes precedence over the consent form, so at most one of them is
        // drawn. Both backdrops cover the banners, which are already in the list.
        if (ads->fullScreenShown) {
            list.AddRectFilled(ImVec2(0, 0), ImVec2(framebuffer.x, framebuffer.y), IM_COL32(24, 30, 48, 250));
            ImVec2 min, max;
            map.rect(layout.card, min, max);
            drawText(list, large, 44.0f * scale, min, max, ImVec4(min.x, min.y, max.x, max.y),
                     ads->fullScreen.rewarded ? "Rewarded test ad" : "Test advertisement",
                     ui::TextAlignment::MiddleCenter, false, IM_COL32_WHITE);
            box(layout.close, IM_COL32(90, 90, 100, 255), "X");
            // A reward rectangle without width means there is no such button to draw.
            if (layout.reward.width() > 0.0f)
                box(layout.reward, IM_COL32(40, 170, 90, 255), "Watch to the end");
        } else if (ads->consentFormShown) {
            list.AddRectFilled(ImVec2(0, 0), ImVec2(framebuffer.x, framebuffer.y), IM_COL32(0, 0, 0, 140));
            ImVec2 min, max;
            map.rect(layout.card, min, max);
            list.AddRectFilled(min, max, IM_COL32(255, 255, 255, 255), 16.0f * scale);
            // The text is wrapped within margins of 24 and stops 100 layout pixels above the
            // card's lower edge.
            drawText(list, fontFor(22.0f * scale), 22.0f * scale,
                     ImVec2(min.x + 24 * scale, min.y + 20 * scale),
                     ImVec2(max.x - 24 * scale, max.y - 100 * scale), ImVec4(min.x, min.y, max.x, max.y),
                     "This game shows ads. May we use your data to make them more relevant to you?",
                     ui::TextAlignment::UpperCenter, true, IM_COL32(30, 30, 30, 255));
            box(layout.agree, IM_COL32(40, 130, 230, 255), "Consent");
            box(layout.decline, IM_COL32(120, 120, 130, 255), "Do not consent");
        }
    }
    if (!notice_.empty()) {
        const float size = 18.0f * scale;
        ImFont* font = fontFor(size);
        ui::utf8::sanitizeForDisplay(notice_, text_);
        const ImVec2 extent =
            font->CalcTextSizeA(size, FLT_MAX, 0.0f, text_.c_str(), text_.c_str() + text_.size());
        const float pad = 12.0f * scale;
        const float width = std::min(extent.x + 2.0f * pad, framebuffer.x);
        const float height = extent.y + 2.0f * pad;
        // At scale 1 in a 1280 by 720 framebuffer, one line gives a height of 18 + 24 = 42 and a
        // top edge at 720 - 48 - 42 = 630. The lower bound of 0 keeps the start of a very tall
        // notice on screen.
        const ImVec2 min((framebuffer.x - width) * 0.5f,
                         std::max(0.0f, framebuffer.y - 48.0f * scale - height));
        const ImVec2 max(min.x + width, min.y + height);
        list.AddRectFilled(min, max, IM_COL32(20, 22, 28, 235), 8.0f * scale);
        drawText(list, font, size, ImVec2(min.x + pad, min.y + pad), ImVec2(max.x - pad, max.y - pad),
                 ImVec4(min.x, min.y, max.x, max.y), text_, ui::TextAlignment::MiddleCenter, false,
                 IM_COL32_WHITE);
    }
    // Ends the frame begun by NewFrame() and makes the list available through drawData().
    ImGui::Render();
}

} // namespace render
