/*
 * Keeps one offscreen framebuffer for the scene and remakes it when the wanted size changes. A
 * frame calls bind, draws, then calls present, which stretches the colour over the back buffer.
 */
#include "platform/render/ScaledTarget.h"

#include "platform/render/Gl.h"

namespace render {

ScaledTarget::~ScaledTarget() {
    release();
}

void ScaledTarget::release() {
    if (framebuffer_ == 0) return;
    gl::DeleteFramebuffers(1, &framebuffer_);
    gl::DeleteTextures(1, &color_);
    gl::DeleteTextures(1, &depthStencil_);
    framebuffer_ = color_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::bind(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) return false;
    // The same size as last time costs a bind and no new textures.
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    release();
    const auto texture = [](uint32_t& name, GLint format, int w, int h, GLenum layout, GLenum type) {
        gl::GenTextures(1, &name);
        gl::BindTexture(GL_TEXTURE_2D, name);
        gl::TexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, layout, type, nullptr);
        // There is a single level, and GL's default filter would expect mipmaps.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    texture(color_, GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
    // The stencil bits are needed for the outlines the scene renderer draws.
    texture(depthStencil_, GL_DEPTH24_STENCIL8, width, height, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthStencil_, 0);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // The size is not recorded yet, but release goes by framebuffer_, so all three objects are
        // freed.
        release();
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void ScaledTarget::present(int width, int height) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour alone is copied; depth and stencil have done their work. The linear filter smooths
    // the stretch.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace render
