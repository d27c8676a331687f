#pragma once

#include <cstdint>

namespace render {

// Where the scene is drawn when the player asks for fewer pixels than the window has: colour and
// depth-stencil at a fraction of the window's size, stretched over the window afterwards, so that
// a slow GPU lights fewer pixels while the widgets drawn after it stay sharp.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Binds a framebuffer of `width` x `height` pixels, made or remade for that size; false (and
    // nothing bound) when the driver cannot make one. Needs the context current.
    bool bind(int width, int height);
    // Stretches what was drawn over the window's back buffer of `width` x `height` pixels and
    // binds the back buffer again.
    void present(int width, int height) const;
    // The GL name of the framebuffer (0 until one is made).
    uint32_t framebuffer() const { return framebuffer_; }

private:
    void release();

    uint32_t framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false; // the driver refused once: the scene is drawn at full size from then on
};

} // namespace render
