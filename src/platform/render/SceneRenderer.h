#pragma once

#include "platform/render/AdsOverlay.h"
#include "platform/render/FrameScene.h"
#include "platform/render/SdfFont.h"
#include "platform/render/Shader.h"
#include "platform/render/ShadowCasters.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct DrawStats {
    int drawCalls = 0;
    int instances = 0;
    int textGlyphs = 0;
};

// Draws a FrameScene with GL: the sun's shadow map, the lit meshes, the outlines, glass, and
// world text. All meshes of one shape go in one instanced draw per pass.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current context. False with the reason when a shader or buffer cannot be made.
    bool init(bool gles, const SdfFont* font, std::string& error);
    // Draws into the bound framebuffer of `viewport` pixels, only in the rows `shown` (what lies
    // outside them is covered by something opaque drawn after). `pixelScale` turns outline
    // widths (in layout pixels) into framebuffer pixels.
    void draw(const FrameScene& scene, eng::Vec2 viewport, ShownRows shown, float pixelScale,
              DrawStats& stats);

    static constexpr int kShadowMapSize = 1024;

    // The framebuffer draw() draws into (0: the window's). The shadow pass binds it again after.
    void setTarget(uint32_t framebuffer) { target_ = framebuffer; }
    // Off: no shadow pass, and nothing is shaded by the sun's shadows.
    void setShadows(bool on) { shadowsOn_ = on; }

private:
    struct Mesh {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Range {
        size_t first = 0, count = 0;
    };

    void upload(const FrameScene& scene, const eng::Mat4& viewProjection, eng::Vec3 sun);
    void drawShadows(const eng::Mat4& lightViewProjection, DrawStats& stats);
    void drawRange(int shape, Range range, DrawStats& stats);
    void drawText(const FrameScene& scene, const eng::Mat4& viewProjection, DrawStats& stats);
    eng::Mat4 lightMatrix(const FrameScene& scene) const;

    bool gles_ = false;
    uint32_t target_ = 0;
    bool shadowsOn_ = true;
    std::array<Mesh, visual::kShapeCount> meshes_{};
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<Instance> staging_;
    std::vector<const Instance*> inShade_; // this frame's opaque instances seenOnlyInShade, of one shape
    // Where each shape's instances of each pass lie in the instance buffer.
    std::array<Range, visual::kShapeCount> movingCasters_{};
    std::array<Range, visual::kShapeCount> bakedCasters_{};  // on frames that redraw the baked map
    std::array<Range, visual::kShapeCount> opaque_{};        // only those in the camera's view
    std::array<Range, visual::kShapeCount> opaqueInShade_{}; // of those, the ones seenOnlyInShade
    std::array<Range, visual::kShapeCount> outlined_{};
    std::array<Range, visual::kShapeCount> shells_{};
    std::array<Range, visual::kShapeCount> transparent_{};

    Shader meshShader_, meshShadeShader_, shadowShader_, shellShader_, textShader_;
    // The sun's depth map as the meshes read it, and the baked one of the casters that stand
    // still, copied into it at the start of each frame's shadow pass.
    uint32_t shadowTexture_ = 0, shadowFramebuffer_ = 0;
    uint32_t bakedShadowTexture_ = 0, bakedShadowFramebuffer_ = 0;
    ShadowCasters shadowCasters_;
    ShadowCasterSplit casterSplit_;
    // Where the last frame's moving casters drew over the baked depths.
    TexelRect movedOver_;

    const SdfFont* font_ = nullptr;
    uint32_t atlasTexture_ = 0, textVao_ = 0, textBuffer_ = 0;
    size_t textCapacity_ = 0;
    std::vector<TextVertex> textVertices_;
    std::string sanitized_;
};

} // namespace render
