#pragma once

#include "platform/render/Shader.h"
#include "platform/render/UiFonts.h"

#include <cstdint>
#include <string>

struct ImDrawData;

namespace render {

// Draws Dear ImGui's draw lists with the same GL subset as the rest of the renderer (the
// packaged backend is built for desktop GL only).
class ImGuiGl {
public:
    ImGuiGl() = default;
    ~ImGuiGl();
    ImGuiGl(const ImGuiGl&) = delete;
    ImGuiGl& operator=(const ImGuiGl&) = delete;

    bool init(bool gles, std::string& error);
    // Uploads ImGui's font atlas (again after the fonts were rebuilt for a new scale).
    void uploadFonts(const FontPixels& pixels);
    // Draws into the bound framebuffer, `framebufferHeight` pixels tall; returns draw calls.
    int draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

private:
    Shader shader_;
    uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, fontTexture_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

} // namespace render
