#pragma once

#include "app/DeviceInput.h"
#include "app/GameHost.h"
#include "platform/engine/World.h"
#include "platform/touch/ControlRouter.h"
#include "support/FrameSteps.h"
#include "support/TempDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace rendertest {

// A headless game on a fresh data folder that takes SDL events the way the window does
// (app::DeviceInput: the input layer, SdlInput and the control router). Only SDL's event subsystem runs, so
// no display is needed.
class SdlHostFixture : public ::testing::Test {
public:
    // One frame as the window runs it: the queued events reach the input path, then the game steps.
    void step(float seconds) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            devices_->handle(event);
        devices_->router().beginFrame(seconds);
        host_->step(seconds);
    }

protected:
    // Starts the game on `scene`, built by `builder` when one is given, else as the game builds it.
    void open(int scene, const eng::World::SceneBuilder& builder = {}) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        options_.headless = true;
        options_.dataDir = (dir_.path() / "data").string();
        host_ = std::make_unique<app::GameHost>(options_);
        eng::World& world = host_->world();
        if (builder) world.registerScene(scene, builder);
        world.loadSceneNow(scene);
        devices_ = std::make_unique<app::DeviceInput>(world);
        devices_->sdl().setGeometry({1280.0f, 720.0f}, world.screenSize());
    }
    void TearDown() override {
        devices_.reset();
        if (host_) host_->shutdown();
        host_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void frames(int count) { testsupport::stepFrames(*this, count); }

    testsupport::TempDir dir_;
    app::Options options_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<app::DeviceInput> devices_;
};

} // namespace rendertest
