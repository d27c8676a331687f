#pragma once

#include "platform/engine/Math.h"
#include "platform/render/FrameScene.h"
#include "platform/render/ImGuiGl.h"
#include "platform/render/Png.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdfFont.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/LayoutHeight.h"

#include <memory>
#include <string>

namespace adsdk {
struct ScreenModel;
}
namespace eng {
class World;
}

namespace render {

class Window;

// Layout height of the widget model on a window tall enough (ui/LayoutHeight.h; a shorter one
// gets a shorter layout): widgets are laid out on a screen this tall and as wide as the
// window's shape gives, then scaled to the window.
inline constexpr float kLayoutHeight = ui::kLayoutHeight;

struct FrameStats {
    int drawCalls = 0; // scene and widgets
    int sceneDrawCalls = 0;
    int widgetDrawCalls = 0;
    int instances = 0;
    int meshes = 0;
};

// Draws one frame of a world into the window's back buffer: the 3D scene through the view
// camera, then the widgets and the ads on top. Needs the window's context current.
class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool init(const Window& window, std::string& error);

    // Sets the world's layout screen size from the framebuffer and the window's size in logical
    // pixels; call before the frame's step so that the game sees the screen it will be drawn on.
    void layout(eng::World& world, eng::Vec2 framebuffer, eng::Vec2 window);
    void draw(const eng::World& world, eng::Vec2 framebuffer, const UiPointer& pointer,
              const adsdk::ScreenModel* ads);
    // A line of the window's own over the frame until set empty (UiPainter::setNotice).
    void setNotice(std::string_view text) { painter_.setNotice(text); }
    // The back buffer as drawn, rows from the top.
    bool readPixels(eng::Vec2 framebuffer, Pixels& out) const;

    // The player's picture settings: the sun's shadows, and the scene's pixels against the
    // framebuffer's (one of settings::PlayerSettings::kRenderScales; the widgets stay at full size).
    void setShadows(bool on) { sceneRenderer_.setShadows(on); }
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    // Framebuffer pixels per layout pixel.
    float scale() const { return scale_; }
    const FrameStats& stats() const { return stats_; }
    const FrameScene& scene() const { return scene_; }

private:
    void uploadUiFonts();
    // The scene into the back buffer: directly, or through the scaled target when the render
    // scale asks for fewer pixels.
    void drawScene(eng::Vec2 framebuffer, ShownRows shown, DrawStats& stats);

    bool gles_ = false;
    float scale_ = 1.0f;
    float renderScale_ = 1.0f;
    SdfFont font_;
    SceneRenderer sceneRenderer_;
    ScaledTarget scaledTarget_;
    UiPainter painter_;
    ImGuiGl imgui_;
    FrameScene scene_;
    FrameStats stats_;
    uint64_t frames_ = 0;
};

} // namespace render
