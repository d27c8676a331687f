/*
 * Draws a collected scene with instancing. Each frame, draw splits the shadow casters, and upload
 * packs every instance list into one buffer and notes a range per shape and pass. The passes then
 * run in a fixed order: sun depth map, lit meshes, outline rings, see-through meshes and text.
 * They share GL state, so each one relies on what the one before left set, and draw puts the
 * common state back at its end. init must have succeeded before, with the context current.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/render/Gl.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshShaders.h"
#include "platform/render/SunShade.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/WorldText.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace render {

namespace {

// Bytes from one instance to the next. drawRange also counts on the model matrix being the first
// field of Instance.
constexpr GLsizei kInstanceStride = sizeof(Instance);

// With a buffer bound, GL takes the pointer argument of an attribute as a byte offset into that
// buffer.
void* offsetPointer(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

} // namespace

// Deletes nothing unless gl::canRelease allows it. GL ignores the name 0, so objects whose name is
// still 0 need no test of their own.
SceneRenderer::~SceneRenderer() {
    if (!gl::canRelease()) return;
    for (Mesh& mesh : meshes_) {
        gl::DeleteBuffers(1, &mesh.vertexBuffer);
        gl::DeleteBuffers(1, &mesh.indexBuffer);
        gl::DeleteVertexArrays(1, &mesh.vao);
    }
    gl::DeleteBuffers(1, &instanceBuffer_);
    gl::DeleteBuffers(1, &textBuffer_);
    gl::DeleteVertexArrays(1, &textVao_);
    gl::DeleteTextures(1, &shadowTexture_);
    gl::DeleteTextures(1, &bakedShadowTexture_);
    gl::DeleteFramebuffers(1, &bakedShadowFramebuffer_);
    gl::DeleteTextures(1, &atlasTexture_);
    gl::DeleteFramebuffers(1, &shadowFramebuffer_);
}

// Builds the shaders, one vertex array per shape, the two sun depth maps and the text stream. The
// font pointer is kept for drawText, so the font must outlive this object, and its atlas pixels
// must still be in memory during this call. On false, error holds the reason.
bool SceneRenderer::init(bool gles, const SdfFont* font, std::string& error) {
    gles_ = gles;
    font_ = font;
    // The chain stops at the first shader that fails, so error speaks of that one.
    if (!meshShader_.build(gles, shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !meshShadeShader_.build(gles, shaders::kMeshVertex, shaders::kMeshShadeFragment, error) ||
        !shadowShader_.build(gles, shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !shellShader_.build(gles, shaders::kShellVertex, shaders::kShellFragment, error) ||
        !textShader_.build(gles, shaders::kTextVertex, shaders::kTextFragment, error)) {
        return false;
    }

    gl::GenBuffers(1, &instanceBuffer_);
    for (int s = 0; s < visual::kShapeCount; ++s) {
        const MeshData data = buildMesh(static_cast<visual::Shape>(s));
        Mesh& mesh = meshes_[static_cast<size_t>(s)];
        gl::GenVertexArrays(1, &mesh.vao);
        gl::BindVertexArray(mesh.vao);
        gl::GenBuffers(1, &mesh.vertexBuffer);
        gl::BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetPointer(0));
        gl::EnableVertexAttribArray(1);
        // The normal follows the position directly in MeshVertex.
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                offsetPointer(sizeof(eng::Vec3)));
        gl::GenBuffers(1, &mesh.indexBuffer);
        // A vertex array remembers its index buffer, so this must be bound while mesh.vao is.
        // drawRange later binds the vertex array alone and finds the indices again.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                       GL_STATIC_DRAW);
        mesh.indexCount = static_cast<int>(data.indices.size());
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Attributes 2 to 5 are the model's columns, 6 the colour and 7 the params. The divisor
        // makes them advance once per instance instead of once per vertex. Their pointers are left
        // to drawRange, because they change with each range.
        for (GLuint a = 2; a <= 7; ++a) {
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribDivisor(a, 1);
        }
    }
    // Otherwise a later index buffer binding would land in the last shape's vertex array.
    gl::BindVertexArray(0);

    // The sun's depth maps; the one read is compared in the shader (hardware filtering of the
    // comparison).
    for (uint32_t* texture : {&shadowTexture_, &bakedShadowTexture_}) {
        gl::GenTextures(1, texture);
        gl::BindTexture(GL_TEXTURE_2D, *texture);
        // Both maps have the same size and format: drawShadows copies depth from one to the other,
        // and GL refuses a depth copy between different formats.
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                       GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Comparison is set on the map the mesh shader samples; the baked one serves as a source for
    // copies. A lookup gives 1 where the pixel's depth is at most the stored one, which means lit,
    // and the linear filter blends four such answers.
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    const std::pair<uint32_t*, uint32_t> framebuffers[] = {{&shadowFramebuffer_, shadowTexture_},
                                                           {&bakedShadowFramebuffer_, bakedShadowTexture_}};
    for (const auto& [framebuffer, texture] : framebuffers) {
        gl::GenFramebuffers(1, framebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are switched off; some
        // desktop drivers call the framebuffer incomplete otherwise.
        gl::DrawBuffers(1, &none);
        gl::ReadBuffer(GL_NONE);
        const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            error = "the shadow map framebuffer is incomplete";
            return false;
        }
    }

    // World text: the distance-field atlas and a stream of glyph quads.
    if (font_ != nullptr && font_->loaded()) {
        gl::GenTextures(1, &atlasTexture_);
        gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
        // The atlas has one byte per texel. GL's default alignment of 4 would expect padding after
        // the rows of a level 2 texels wide.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The font brings its mipmaps: making them here costs a software driver a tenth of a second.
        for (int level = 0; level < SdfFont::kLevels; ++level) {
            // Each level is half the one before: a 1024 atlas would have 128 texels a side at
            // level 3.
            const int size = SdfFont::kAtlasSize >> level;
            gl::TexImage2D(GL_TEXTURE_2D, level, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                           font_->level(level));
        }
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl::GenVertexArrays(1, &textVao_);
    gl::BindVertexArray(textVao_);
    gl::GenBuffers(1, &textBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    gl::EnableVertexAttribArray(0);
    // These pointers can be set once, unlike the instances', because the text of a frame starts at
    // byte 0 of its buffer.
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex), offsetPointer(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                            offsetPointer(offsetof(TextVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                            offsetPointer(offsetof(TextVertex, color)));
    gl::BindVertexArray(0);
    return true;
}

// Lays the instances of all passes end to end in staging_, notes where each list went and sends
// the whole to the GPU once. casterSplit_ must already be filled or cleared for this frame, and no
// drawRange may run before this, since the ranges are set here.
void SceneRenderer::upload(const FrameScene& scene, const eng::Mat4& viewProjection, eng::Vec3 sun) {
    staging_.clear();
    auto append = [&](const std::vector<Instance>& list) {
        Range range{staging_.size(), list.size()};
        staging_.insert(staging_.end(), list.begin(), list.end());
        return range;
    };
    // The view's six planes (rows of the matrix combined), for dropping meshes out of sight from
    // the camera's pass; they still cast their shadows.
    const eng::Mat4 m = glm::transpose(viewProjection);
    const std::array<eng::Vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                          m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    auto inView = [&planes](const Instance& instance) {
        const eng::Vec3 centre{instance.model[3]};
        // Half the diagonal of the scaled unit box, the radius of a sphere around the mesh. A mesh
        // of size 2 x 3 x 6 gives 0.5 * sqrt(4 + 9 + 36) = 3.5. The sphere may keep a mesh just
        // outside the view but does not drop a visible one.
        const float radius =
            0.5f * std::sqrt(glm::dot(eng::Vec3(instance.model[0]), eng::Vec3(instance.model[0])) +
                             glm::dot(eng::Vec3(instance.model[1]), eng::Vec3(instance.model[1])) +
                             glm::dot(eng::Vec3(instance.model[2]), eng::Vec3(instance.model[2])));
        for (const eng::Vec4& p : planes) {
            // The planes are not normalised, so the radius is multiplied by the length of the
            // plane's normal instead.
            if (glm::dot(eng::Vec3(p), centre) + p.w < -radius * glm::length(eng::Vec3(p))) return false;
        }
        return true;
    };
    for (size_t s = 0; s < meshes_.size(); ++s) {
        // Those in view first, in the scene's order (coplanar faces keep which one wins): those
        // the full shader lights, then those whose seen faces are all in the sun's shade, for
        // the cheaper one. The camera's pass draws them, the sun's draws them all.
        const std::vector<Instance>& opaque = scene.opaque[s];
        const auto shape = static_cast<visual::Shape>(s);
        const size_t first = staging_.size();
        inShade_.clear();
        for (const Instance& instance : opaque) {
            if (!inView(instance)) continue;
            if (seenOnlyInShade(shape, instance, scene.cameraPosition, sun)) {
                // Set aside as pointers into the scene's list, which does not change here.
                // Pointers into staging_ would break when it grows.
                inShade_.push_back(&instance);
            } else {
                staging_.push_back(instance);
            }
        }
        // Ranges hold positions, not pointers, so they stay right when staging_ moves. Starting at
        // 10 with 4 lit and 3 shaded meshes, the two ranges are {10, 4} and {14, 3}.
        opaque_[s] = Range{first, staging_.size() - first};
        opaqueInShade_[s] = Range{staging_.size(), inShade_.size()};
        for (const Instance* instance : inShade_)
            staging_.push_back(*instance);
        for (const Instance& instance : scene.opaque[s]) {
            if (!inView(instance)) staging_.push_back(instance);
        }
        // Outlined meshes are neither culled nor split by shade; the full shader draws them all.
        outlined_[s] = append(scene.outlined[s]);
    }
    for (size_t s = 0; s < meshes_.size(); ++s) {
        // The casters are copies of their own, so that each shadow pass finds its instances in one
        // unbroken range, whatever the camera sees.
        movingCasters_[s] = append(casterSplit_.moving[s]);
        bakedCasters_[s] = append(casterSplit_.baked[s]);
    }
    for (size_t s = 0; s < meshes_.size(); ++s)
        shells_[s] = append(scene.shells[s]);
    for (size_t s = 0; s < meshes_.size(); ++s)
        transparent_[s] = append(scene.transparent[s]);

    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(Instance));
    // A fresh store every frame (orphaning), so that the driver never waits for the last
    // frame's draws to finish reading the old one.
    if (staging_.size() > instanceCapacity_) instanceCapacity_ = staging_.size() * 2;
    // The store has room to spare, so its size stays the same from frame to frame: 300 instances
    // over a capacity of 256 raise it to 600, and the next growth comes past 600.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                   GL_STREAM_DRAW);
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
}

// Draws one range of one shape with a single instanced call, using the shader, framebuffer and
// state the caller has set. An empty range costs no draw call and counts for nothing in the
// statistics.
void SceneRenderer::drawRange(int shape, Range range, DrawStats& stats) {
    if (range.count == 0) return;
    const Mesh& mesh = meshes_[static_cast<size_t>(shape)];
    gl::BindVertexArray(mesh.vao);
    // The attribute pointers below take the buffer bound at that moment, and a vertex array does
    // not restore this binding.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GLES 3.0 has no base instance: point the per-instance attributes at the range instead.
    const size_t base = range.first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix takes four attributes of one column each; column 2 starts 32 bytes into the
        // instance.
        gl::VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                offsetPointer(base + column * sizeof(eng::Vec4)));
    }
    gl::VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            offsetPointer(base + offsetof(Instance, color)));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            offsetPointer(base + offsetof(Instance, params)));
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(range.count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(range.count);
}

// The orthographic view of the sun over a square around the shadow centre. The shadow pass and the
// mesh shader must use the same matrix, or lookups would miss the drawn depths.
eng::Mat4 SceneRenderer::lightMatrix(const FrameScene& scene) const {
    const visual::LightSettings& light = scene.lighting;
    eng::Vec3 direction = light.sunDirection;
    // A direction of no length cannot be normalised, so the sun then shines straight down. draw
    // falls back the same way for the lighting.
    if (glm::length(direction) < 1e-4f) direction = {0.0f, -1.0f, 0.0f};
    direction = glm::normalize(direction);
    // The floor keeps the projection's box from collapsing and its far plane behind the near one.
    const float radius = light.shadowRadius > 0.1f ? light.shadowRadius : 0.1f;
    // With an up vector parallel to the view direction lookAt has no sideways axis and gives NaN,
    // so a steep sun takes +z as up.
    const eng::Vec3 up =
        std::abs(direction.y) > 0.99f ? eng::Vec3(0.0f, 0.0f, 1.0f) : eng::Vec3(0.0f, 1.0f, 0.0f);
    const eng::Mat4 view =
        glm::lookAt(light.shadowCenter - direction * radius * 2.0f, light.shadowCenter, up);
    // The eye stands two radii up the sun's path, so the centre lies midway in depth. A radius of
    // 20 puts it 40 away, with a box 40 wide reaching to 80.
    const eng::Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f);
    return projection * view;
}

// Brings the sun's depth map up to date: still casters come from the baked map, moving ones are
// drawn over them. It counts on draw for depth testing and depth writes, and on the scissor being
// off, since that would clip the clear and the copy. It changes the viewport and the front face,
// which draw sets again afterwards.
void SceneRenderer::drawShadows(const eng::Mat4& lightViewProjection, DrawStats& stats) {
    gl::Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, so that a lit face does not shadow
    // itself.
    gl::PolygonOffset(1.5f, 2.0f);
    // The light's view is not mirrored: meshes keep their counter-clockwise fronts.
    gl::FrontFace(GL_CCW);
    shadowShader_.use();
    gl::UniformMatrix4fv(shadowShader_.uniform("uLightViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(lightViewProjection));
    if (casterSplit_.rebake) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, bakedShadowFramebuffer_);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        for (int s = 0; s < visual::kShapeCount; ++s)
            drawRange(s, bakedCasters_[static_cast<size_t>(s)], stats);
        // A new baked map makes the whole working map out of date, so the copy below must cover
        // all of it.
        movedOver_ = TexelRect{0, 0, kShadowMapSize, kShadowMapSize};
    }
    // The still casters' depths, then the moving ones over them. Only where the moving ones drew
    // last frame does the map differ from the baked one: copying the whole map instead costs a
    // software driver more than drawing the moving casters.
    if (!movedOver_.empty()) {
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, bakedShadowFramebuffer_);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
        const TexelRect& r = movedOver_;
        // Source and destination are the same rectangle, which wipes last frame's moving casters.
        // GL allows no filter but nearest for depth.
        gl::BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // Replaced only after the copy has used the old value: this is the area the next shadow pass
    // must restore. It stays as it is over frames without shadows.
    movedOver_ = shadowFootprint(casterSplit_.moving, lightViewProjection, kShadowMapSize);
    // No clear here, as that would throw away the still casters just copied.
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    for (int s = 0; s < visual::kShapeCount; ++s)
        drawRange(s, movingCasters_[static_cast<size_t>(s)], stats);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Back to target_ and not simply 0, because the scene may be going into the scaled target.
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
}

// Draws the frame into the framebuffer already bound, which must be the one given to setTarget.
// Rows count from the bottom, as in GL, and pixelScale turns outline widths into pixels of this
// viewport.
void SceneRenderer::draw(const FrameScene& scene, eng::Vec2 viewport, ShownRows shown, float pixelScale,
                         DrawStats& stats) {
    const auto width = static_cast<GLsizei>(viewport.x);
    const auto height = static_cast<GLsizei>(viewport.y);
    const visual::LightSettings& light = scene.lighting;
    // A software rasterizer lights every pixel it is given, also those a banner hides.
    const bool cut = shown.bottom > 0 || shown.top < height;
    if (cut) {
        gl::Enable(GL_SCISSOR_TEST);
        // GL rejects a negative height, so rows that leave nothing to show become an empty box.
        gl::Scissor(0, shown.bottom, width, std::max(shown.top - shown.bottom, 0));
    } else {
        gl::Disable(GL_SCISSOR_TEST);
    }
    gl::ClearColor(light.clearColor.r, light.clearColor.g, light.clearColor.b, 1.0f);
    gl::ClearStencil(0);
    // The write masks also govern clearing: with either one off, old depths or marks would survive
    // into this frame.
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Without a camera the frame is just the clear colour. The scissor must still go off, or it
    // would cut the widgets drawn next.
    if (scene.camera == nullptr || width <= 0 || height <= 0) {
        gl::Disable(GL_SCISSOR_TEST);
        return;
    }

    const eng::Mat4 viewProjection = scene.projection * scene.view;
    const eng::Mat4 lightViewProjection = lightMatrix(scene);
    const bool shadows = shadowsOn_ && light.shadowStrength > 0.0f;
    // Without shadows the baked map keeps what it held, and the casters what they were then.
    if (shadows) {
        shadowCasters_.update(scene, lightViewProjection, casterSplit_);
    } else {
        // Leaves upload no casters from an earlier frame to pack.
        casterSplit_.clear();
    }
    const eng::Vec3 sun =
        glm::length(light.sunDirection) > 1e-4f ? glm::normalize(light.sunDirection) : eng::Vec3(0, -1, 0);
    upload(scene, viewProjection, sun);

    gl::Enable(GL_DEPTH_TEST);
    // Equal depths pass, so of two coplanar faces the one drawn later wins.
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);

    // 1. The sun's view of every shadow caster.
    if (shadows) {
        gl::Disable(GL_SCISSOR_TEST);
        drawShadows(lightViewProjection, stats);
        if (cut) gl::Enable(GL_SCISSOR_TEST);
    }
    // The shadow pass leaves the viewport at the shadow map's size.
    gl::Viewport(0, 0, width, height);
    // The camera's view mirrors z (our +z is forward), which turns every front face clockwise.
    gl::FrontFace(GL_CW);

    // 2. Lit meshes; the outlined ones mark the stencil.
    const auto setVertexUniforms = [&](const Shader& shader) {
        shader.use();
        gl::UniformMatrix4fv(shader.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        gl::UniformMatrix4fv(shader.uniform("uLightViewProjection"), 1, GL_FALSE,
                             glm::value_ptr(lightViewProjection));
        gl::Uniform3f(shader.uniform("uSunDirection"), sun.x, sun.y, sun.z);
        gl::Uniform3f(shader.uniform("uSkyAmbient"), light.skyAmbient.r, light.skyAmbient.g,
                      light.skyAmbient.b);
        gl::Uniform3f(shader.uniform("uGroundAmbient"), light.groundAmbient.r, light.groundAmbient.g,
                      light.groundAmbient.b);
        gl::Uniform3f(shader.uniform("uCameraPosition"), scene.cameraPosition.x, scene.cameraPosition.y,
                      scene.cameraPosition.z);
    };
    setVertexUniforms(meshShadeShader_);
    for (int s = 0; s < visual::kShapeCount; ++s)
        drawRange(s, opaqueInShade_[static_cast<size_t>(s)], stats);
    setVertexUniforms(meshShader_);
    gl::Uniform3f(meshShader_.uniform("uSunColor"), light.sunColor.r * light.sunIntensity,
                  light.sunColor.g * light.sunIntensity, light.sunColor.b * light.sunIntensity);
    // At strength 0 the shader's mix gives 1 whatever the map holds, so a stale map does no harm
    // while shadows are off.
    gl::Uniform1f(meshShader_.uniform("uShadowStrength"), shadows ? light.shadowStrength : 0.0f);
    gl::Uniform2f(meshShader_.uniform("uShadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    gl::Uniform1i(meshShader_.uniform("uShadowMap"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);

    for (int s = 0; s < visual::kShapeCount; ++s)
        drawRange(s, opaque_[static_cast<size_t>(s)], stats);
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
    // Marks a pixel with 1 where the outlined mesh passes the depth test; where it is hidden, the
    // stencil stays as it was.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (int s = 0; s < visual::kShapeCount; ++s)
        drawRange(s, outlined_[static_cast<size_t>(s)], stats);

    // 3. Outline rings around the marked pixels, over everything drawn so far.
    gl::StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // The rings test the marks but do not change them.
    gl::StencilMask(0x00);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    shellShader_.use();
    gl::UniformMatrix4fv(shellShader_.uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl::Uniform2f(shellShader_.uniform("uViewport"), viewport.x, viewport.y);
    // The shader turns widths into clip units: a width of 3 at scale 2 is 6 pixels, which on a
    // viewport 1200 wide is 6 * 2 / 1200 = 0.01.
    gl::Uniform1f(shellShader_.uniform("uPixelScale"), pixelScale);
    for (int s = 0; s < visual::kShapeCount; ++s)
        drawRange(s, shells_[static_cast<size_t>(s)], stats);
    gl::Disable(GL_STENCIL_TEST);
    gl::StencilMask(0xFF);
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);

    // 4. Glass and other see-through meshes, without writing depth.
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    // Alpha is added up separately so that an opaque picture stays opaque: glass at 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide glass, but one pane does not cut out another
    // drawn after it.
    gl::DepthMask(GL_FALSE);
    // The program still has its uniforms from step 2, and the shadow map is still on texture unit
    // 0. Text has to come later because it puts its atlas on that unit.
    meshShader_.use();
    for (int s = 0; s < visual::kShapeCount; ++s)
        drawRange(s, transparent_[static_cast<size_t>(s)], stats);

    // 5. World text.
    drawText(scene, viewProjection, stats);
    // Depth writes, blending, the scissor and the winding go back for whatever draws next, here
    // the widgets.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    gl::FrontFace(GL_CCW);
    gl::BindVertexArray(0);
}

// Lays out every run, moves its glyphs into the world on the CPU and draws them in one call.
// Because the vertices are already in world space, the shader needs no matrix per run. Blending
// and the lack of depth writes are inherited from the see-through pass.
void SceneRenderer::drawText(const FrameScene& scene, const eng::Mat4& viewProjection, DrawStats& stats) {
    if (font_ == nullptr || !font_->loaded() || scene.texts.empty()) return;
    textVertices_.clear();
    for (const TextRun& run : scene.texts) {
        const ui::WorldText& text = *run.text;
        ui::utf8::sanitizeForDisplay(text.text, sanitized_);
        const size_t first = textVertices_.size();
        // layoutText appends to the shared list and returns how many vertices it added, so the
        // loop below touches this run alone.
        const size_t added =
            layoutText(*font_, sanitized_, text.characterSize, text.alignment,
                       {text.color.r, text.color.g, text.color.b, text.color.a}, textVertices_);
        // The text faces along +z: seen from its front, the line runs along -x. Seen from behind,
        // it is turned round so that it never reads mirrored.
        const eng::Vec3 origin{run.model[3]};
        // The third column of the model is the direction of the text's +z axis, and the sign of
        // the dot product tells which side the camera is on.
        const eng::Vec3 forward{run.model[2]};
        const bool fromFront = glm::dot(scene.cameraPosition - origin, forward) >= 0.0f;
        const float across = fromFront ? -1.0f : 1.0f;
        // Lifted a hair off its surface so that it never sinks into the badge it sits on.
        const float lift = fromFront ? 0.002f : -0.002f;
        for (size_t i = first; i < first + added; ++i) {
            TextVertex& v = textVertices_[i];
            v.position = eng::Vec3(run.model * eng::Vec4(v.position.x * across, v.position.y, lift, 1.0f));
        }
    }
    // Runs can be present and still yield no glyphs.
    if (textVertices_.empty()) return;
    gl::BindVertexArray(textVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    if (textVertices_.size() > textCapacity_) textCapacity_ = textVertices_.size() * 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textCapacity_ * sizeof(TextVertex)), nullptr,
                   GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(TextVertex)),
                      textVertices_.data());
    textShader_.use();
    gl::UniformMatrix4fv(textShader_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl::Uniform1i(textShader_.uniform("uAtlas"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Flipping x for text seen from the front reverses its winding, so culling could remove one of
    // the two cases.
    gl::Disable(GL_CULL_FACE);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size()));
    gl::Enable(GL_CULL_FACE);
    ++stats.drawCalls;
    // A glyph is two triangles, six vertices: 60 vertices count as 10 glyphs.
    stats.textGlyphs += static_cast<int>(textVertices_.size() / 6);
}

} // namespace render
