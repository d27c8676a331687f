/*
 * Turns a world into a finished frame: the scene is collected and drawn in 3D, then the widgets
 * and ads are painted into draw data that goes on top. init comes first. It and layout set scale_,
 * the framebuffer pixels per layout pixel that the scene, the banner rows and the painter share.
 * Below a render scale of 1 the scene goes through a smaller target, while the widgets still go to
 * the full framebuffer.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Gl.h"
#include "platform/render/Window.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace render {

// Members go in reverse order of declaration, so sceneRenderer_ is gone before the font_ it points
// to.
Renderer::~Renderer() = default;

bool Renderer::init(const Window& window, std::string& error) {
    gles_ = window.gles();
    const eng::Vec2 framebuffer = window.drawableSize();
    // The painter is started with this scale, so it is needed before the first layout. A
    // framebuffer 1080 rows high over a layout height of 720 gives 1.5.
    scale_ = framebuffer.y > 0.0f ? framebuffer.y / ui::layoutHeightFor(window.windowSize().y) : 1.0f;
    // The atlas the build baked, else one made now (a tenth of a second in software).
    std::string fontError;
    if (!font_.load(SdfFont::bakedPath(), fontError) &&
        !font_.build(readFile(findFontFile(false)), fontError)) {
        // World text goes missing, the game still plays.
        eng::Log::write("render: world text is off: " + fontError);
    }
    if (!sceneRenderer_.init(gles_, &font_, error)) return false;
    // Only after the scene renderer's init, which uploads the atlas from these pixels.
    font_.releasePixels();
    if (!painter_.init(scale_, error)) return false;
    if (!imgui_.init(gles_, error)) return false;
    uploadUiFonts();
    return true;
}

void Renderer::uploadUiFonts() {
    imgui_.uploadFonts(painter_.fontPixels());
    painter_.releaseFontPixels();
}

void Renderer::layout(eng::World& world, eng::Vec2 framebuffer, eng::Vec2 window) {
    if (framebuffer.x <= 0.0f || framebuffer.y <= 0.0f) return;
    const float height = ui::layoutHeightFor(window.y);
    scale_ = framebuffer.y / height;
    world.setScreenSize({framebuffer.x / scale_, height});
    // A new scale can change the painter's font picture, which must then reach the GPU again
    // before the next draw.
    if (painter_.rescale(scale_)) uploadUiFonts();
}

void Renderer::setRenderScale(float scale) {
    // The finite test comes first because clamp would let a NaN through into the target's size.
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void Renderer::drawScene(eng::Vec2 framebuffer, ShownRows shown, DrawStats& stats) {
    const int width = static_cast<int>(framebuffer.x);
    const int height = static_cast<int>(framebuffer.y);
    const int scaledWidth = static_cast<int>(std::lround(framebuffer.x * renderScale_));
    const int scaledHeight = static_cast<int>(std::lround(framebuffer.y * renderScale_));
    if (renderScale_ >= 1.0f || !scaledTarget_.bind(scaledWidth, scaledHeight)) {
        sceneRenderer_.setTarget(0);
        sceneRenderer_.draw(scene_, framebuffer, shown, scale_, stats);
        return;
    }
    sceneRenderer_.setTarget(scaledTarget_.framebuffer());
    const float rows = static_cast<float>(scaledHeight) / static_cast<float>(height);
    // Rounded outwards so that no shown row is lost: at half scale, rows 101 to 979 of 1080 become
    // 50 to 490 of 540.
    const ShownRows scaledShown{static_cast<int>(std::floor(static_cast<float>(shown.bottom) * rows)),
                                static_cast<int>(std::ceil(static_cast<float>(shown.top) * rows))};
    // The pixel scale shrinks with the target, so outlines keep their width once the picture is
    // stretched.
    sceneRenderer_.draw(scene_, {static_cast<float>(scaledWidth), static_cast<float>(scaledHeight)},
                        scaledShown, scale_ * renderScale_, stats);
    scaledTarget_.present(width, height);
    sceneRenderer_.setTarget(0);
}

void Renderer::draw(const eng::World& world, eng::Vec2 framebuffer, const UiPointer& pointer,
                    const adsdk::ScreenModel* ads) {
    stats_ = FrameStats{};
    collectScene(world, scene_);
    DrawStats sceneStats;
    const int height = static_cast<int>(framebuffer.y);
    const ShownRows shown =
        ads != nullptr ? rowsBesideBanners(*ads, world.screenSize(), scale_, height) : ShownRows{0, height};
    drawScene(framebuffer, shown, sceneStats);
    painter_.paint(world, framebuffer, scale_, pointer, ads, world.time().realtime);
    stats_.widgetDrawCalls =
        imgui_.draw(*painter_.drawData(), static_cast<int>(framebuffer.x), static_cast<int>(framebuffer.y));
    stats_.sceneDrawCalls = sceneStats.drawCalls;
    stats_.drawCalls = stats_.sceneDrawCalls + stats_.widgetDrawCalls;
    stats_.instances = sceneStats.instances;
    stats_.meshes = static_cast<int>(scene_.meshCount);
    ++frames_;
}

bool Renderer::readPixels(eng::Vec2 framebuffer, Pixels& out) const {
    const int w = static_cast<int>(framebuffer.x);
    const int h = static_cast<int>(framebuffer.y);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::vector<uint8_t> rows(out.rgba.size());
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads whichever framebuffer is bound for reading; draw leaves the back buffer bound.
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run from the bottom.
    const size_t stride = static_cast<size_t>(w) * 4;
    // With three rows, output row 0 comes from GL's row 2.
    for (int y = 0; y < h; ++y) {
        std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                    out.rgba.data() + static_cast<size_t>(y) * stride);
    }
    // Blending may leave other alphas behind; the saved picture is to be opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

} // namespace render
