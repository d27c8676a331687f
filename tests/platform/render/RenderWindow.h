#pragma once

#include "platform/engine/World.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rendertest {

// The renderer in a real window (under Xvfb in CI) drawing a world of its own, with no game
// around it; the parameter picks the GLES context. Tests skip when no display can be opened.
class RenderWindow : public ::testing::TestWithParam<bool> {
protected:
    // Opens the window on a new world showing `scene`, built by `builder`.
    void open(int scene, eng::World::SceneBuilder builder);
    // Closes the window and drops the world.
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    // Steps and draws `frames` frames of 1/60 s.
    void play(int frames);
    // Draws the current state and reads it back through a PNG file.
    render::Pixels shot(const std::string& name);
    render::Renderer& renderer() { return *renderer_; }

    testsupport::TempDir dir_;
    std::unique_ptr<eng::World> world_;

private:
    void layout();
    void draw();

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
};

} // namespace rendertest
