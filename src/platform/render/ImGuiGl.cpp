/*
 * Renders ImGui's draw data through one shader, one vertex array and a pair of streaming buffers.
 * `init` builds these with a context current and has to succeed before `draw`; `uploadFonts` makes
 * the atlas texture and hands its id to ImGui, which returns it in the draw commands. `draw`
 * copies each list into the buffers, then issues one indexed draw per visible command, clipped by
 * scissor. The font texture's id is also how `draw` tells coverage-only text from ordinary RGBA
 * images.
 */
#include "platform/render/ImGuiGl.h"

#include "platform/render/Gl.h"

#include <imgui.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

// The attribute locations 0 to 2 must match the indices used in `pointAttributes`.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage; // 1: the texture is the font atlas, coverage in its red channel
layout(location = 0) out vec4 oColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    oColor = vColor * (uCoverage > 0.5 ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}
)";

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
void* offsetPointer(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Needs `vao_` and `vertexBuffer_` bound, since GL records the current array buffer with each
// attribute. Colour bytes are normalized, so 255 reaches the shader as 1.0.
void pointAttributes(unsigned int firstVertex) {
    const size_t base = firstVertex * sizeof(ImDrawVert);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                            offsetPointer(base + offsetof(ImDrawVert, pos)));
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                            offsetPointer(base + offsetof(ImDrawVert, uv)));
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                            offsetPointer(base + offsetof(ImDrawVert, col)));
}

} // namespace

ImGuiGl::~ImGuiGl() {
    // Nothing was made when no GL context ever came up (no display).
    if (!gl::canRelease()) return;
    gl::DeleteBuffers(1, &vertexBuffer_);
    gl::DeleteBuffers(1, &indexBuffer_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteTextures(1, &fontTexture_);
}

bool ImGuiGl::init(bool gles, std::string& error) {
    if (!shader_.build(gles, kVertex, kFragment, error)) return false;
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::GenBuffers(1, &indexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers the index buffer binding, so it must be bound first.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint a = 0; a < 3; ++a)
        gl::EnableVertexAttribArray(a);
    pointAttributes(0);
    gl::BindVertexArray(0);

    // Lets ImGui emit commands with a nonzero VtxOffset, which `draw` honours, so 16-bit indices
    // still suffice for large lists.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

void ImGuiGl::uploadFonts(const FontPixels& pixels) {
    if (fontTexture_ == 0) gl::GenTextures(1, &fontTexture_);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One channel of coverage, which the shader reads as white of that alpha: a quarter of the
    // memory of the RGBA texture ImGui would make, drawn the same. (Not with the texture's swizzle:
    // WebGL2 has none.)
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are read tightly packed. GL's default alignment of 4 would step 512 bytes for a
    // 510-pixel row and skew the glyphs.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, pixels.width, pixels.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   pixels.alpha);
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
}

int ImGuiGl::draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || data.CmdListsCount == 0) return 0;
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage accumulates in the target: 0.5 over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_STENCIL_TEST);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);

    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const float l = origin.x, r = origin.x + data.DisplaySize.x;
    const float t = origin.y, b = origin.y + data.DisplaySize.y;
    // ImGui's y grows downwards, so the larger value is passed as the bottom and the display's top
    // edge lands at +1 in clip space.
    const glm::mat4 projection = glm::ortho(l, r, b, t, -1.0f, 1.0f);
    shader_.use();
    gl::UniformMatrix4fv(shader_.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    gl::Uniform1i(shader_.uniform("uTexture"), 0);
    const GLint coverage = shader_.uniform("uCoverage");
    // Mirrors the uniform's current value so that it is set again only when a command switches
    // between font and image.
    float coverageSet = 0.0f;
    gl::Uniform1f(coverage, coverageSet);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

    int calls = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vertices = static_cast<size_t>(list.VtxBuffer.Size);
        const auto indices = static_cast<size_t>(list.IdxBuffer.Size);
        // Fresh stores for every list (orphaning): the driver need not wait for earlier draws.
        if (vertices > vertexCapacity_) vertexCapacity_ = vertices * 2;
        // Capacity only grows, to twice the need: 3000 indices reserve 6000, and a later list of
        // 5000 fits without growing.
        if (indices > indexCapacity_) indexCapacity_ = indices * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(ImDrawVert)),
                       nullptr, GL_STREAM_DRAW);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_ * sizeof(ImDrawIdx)),
                       nullptr, GL_STREAM_DRAW);
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices * sizeof(ImDrawVert)),
                          list.VtxBuffer.Data);
        gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices * sizeof(ImDrawIdx)),
                          list.IdxBuffer.Data);
        unsigned int boundOffset = 0;
        pointAttributes(0);
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            if (cmd.UserCallback != nullptr) continue;
            // Clip rectangles are in display coordinates with y down, scissor boxes in pixels from
            // the bottom left. With origin 0, scale 2 and a 600-pixel-high framebuffer, the clip
            // (10, 20, 110, 70) becomes corners (20, 40) and (220, 140), so the box starts at (20,
            // 460) and measures 200 by 100.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            gl::Scissor(static_cast<GLint>(x0),
                        static_cast<GLint>(static_cast<float>(framebufferHeight) - y1),
                        static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID()));
            gl::BindTexture(GL_TEXTURE_2D, texture);
            if (const float wanted = texture == fontTexture_ ? 1.0f : 0.0f; wanted != coverageSet) {
                gl::Uniform1f(coverage, wanted);
                coverageSet = wanted;
            }
            // No base vertex in GLES 3.0: a list past 64K vertices is drawn by moving the vertex
            // attributes to the command's first vertex instead.
            if (cmd.VtxOffset != boundOffset) {
                pointAttributes(cmd.VtxOffset);
                boundOffset = cmd.VtxOffset;
            }
            // IdxOffset counts indices, while GL wants bytes, hence the multiplication.
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                             sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             offsetPointer(cmd.IdxOffset * sizeof(ImDrawIdx)));
            ++calls;
        }
    }
    // Depth test, stencil test and face culling stay disabled, so a pass drawn afterwards must
    // enable what it needs.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
    return calls;
}

} // namespace render
