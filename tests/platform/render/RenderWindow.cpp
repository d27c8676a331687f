/*
 * Runs the renderer against a real window and a world that the fixture owns. Opening creates the
 * window, then the renderer on it, then the world; `play` advances and presents frames, while
 * `shot` draws the present state without stepping it. Both lay out before drawing, so the picture
 * follows the current window size.
 */
#include "RenderWindow.h"

#include "PixelChecks.h"
#include "support/FrameSteps.h"

#include <SDL.h>

#include <cstdlib>

namespace rendertest {

namespace {
using testsupport::kFrame;
}

void RenderWindow::open(int scene, eng::World::SceneBuilder builder) {
    // Without a display SDL may still find an off-screen driver, whose GL stack is not the
    // one under test and leaks inside the driver; render_in_xvfb runs these under Xvfb.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (render_in_xvfb runs these tests under Xvfb)";
    render::WindowOptions options;
    options.gles = GetParam();
    window_ = std::make_unique<render::Window>();
    std::string error;
    if (!window_->open(options, error)) {
        window_.reset();
        // The skip returns from `open` only, so a test must check `isOpen()` before it goes on.
        GTEST_SKIP() << "no window: " << error;
    }
    renderer_ = std::make_unique<render::Renderer>();
    if (!renderer_->init(*window_, error)) {
        close();
        GTEST_SKIP() << "no renderer: " << error;
    }
    world_ = std::make_unique<eng::World>();
    world_->registerScene(scene, std::move(builder));
    world_->loadSceneNow(scene);
    layout();
}

void RenderWindow::close() {
    // The renderer goes before the window it was initialised on; resetting it also makes
    // `isOpen()` false.
    renderer_.reset();
    world_.reset();
    window_.reset();
}

void RenderWindow::play(int frames) {
    for (int i = 0; i < frames && isOpen(); ++i) {
        SDL_PumpEvents();
        layout();
        world_->step(kFrame);
        draw();
        window_->swap();
    }
}

render::Pixels RenderWindow::shot(const std::string& name) {
    layout();
    draw();
    render::Pixels pixels;
    // Pixels are read with no swap after the draw, since a swap may leave the back buffer's
    // contents undefined.
    EXPECT_TRUE(renderer_->readPixels(window_->drawableSize(), pixels));
    const std::filesystem::path path = dir_.path() / (name + ".png");
    std::string error;
    EXPECT_TRUE(render::savePng(path.string(), pixels, error)) << error;
    return readShot(path);
}

void RenderWindow::layout() {
    renderer_->layout(*world_, window_->drawableSize(), window_->windowSize());
}

void RenderWindow::draw() {
    renderer_->draw(*world_, window_->drawableSize(), render::UiPointer{}, nullptr);
}

} // namespace rendertest
