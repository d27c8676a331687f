// One frame runs its steps in one order for every runner: the window's requests among the events
// first, then the layout, the game's step, the drawing and the picture; a closed window steps no
// more, and an unshown frame is stepped without being drawn.
#include "DeviceEvents.h"

#include "app/DeviceInput.h"
#include "app/GameFrame.h"
#include "app/GameHost.h"
#include "platform/engine/World.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes down each step it is asked for, with the game frames stepped by then.
class LoggingScreen : public app::FrameScreen {
public:
    explicit LoggingScreen(const eng::World& world) : world_(world) {}

    void request(render::SdlInput::Result request) override {
        // Every result other than Quit is logged alike as "request", so a test sees that a request
        // came and when, but not which one.
        note(request == render::SdlInput::Result::Quit ? "quit" : "request");
        // Stays set once a quit arrives; nothing here clears it, so closed() also holds for later
        // frames.
        if (request == render::SdlInput::Result::Quit) closed_ = true;
    }
    bool closed() const override { return closed_; }
    void layout() override { note("layout"); }
    void draw() override { note("draw"); }
    void present() override { note("present"); }

    std::vector<std::string> log;

private:
    void note(const std::string& step) {
        // The count shows on which side of the game's step a call fell: "layout 0" followed by
        // "draw 1" means the world stepped once between them.
        log.push_back(step + " " + std::to_string(world_.time().frameCount));
    }

    const eng::World& world_;
    bool closed_ = false;
};

class GameFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Events alone are enough to push and read the queue, so no display is needed.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        options_.headless = true;
        options_.dataDir = (dir_.path() / "data").string();
        host_ = std::make_unique<app::GameHost>(options_);
        // The devices and the screen are both built on the host's world, so the host has to be
        // made first.
        devices_ = std::make_unique<app::DeviceInput>(host_->world());
        screen_ = std::make_unique<LoggingScreen>(host_->world());
    }
    void TearDown() override {
        // The devices go before the host whose world they were given.
        devices_.reset();
        // TearDown runs even when the assertion in SetUp stops it early, and then there is no host
        // to shut down.
        if (host_) host_->shutdown();
        host_.reset();
        // Events left in the queue, such as a key no runner took, would otherwise reach the next
        // test in this process.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    std::uint64_t stepped() const { return host_->world().time().frameCount; }

    // Declared first and so destroyed last, after the members that may use the folder.
    testsupport::TempDir dir_;
    app::Options options_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<app::DeviceInput> devices_;
    std::unique_ptr<LoggingScreen> screen_;
};

using Log = std::vector<std::string>;

TEST_F(GameFrameTest, ShownFrameStepsBetweenLayoutAndDrawing) {
    app::GameFrame frame(*host_, devices_.get(), screen_.get());
    testapp::pushKey(SDLK_F12, true);
    EXPECT_TRUE(frame.run(app::GameHost::kFixedFrame));
    // F12 comes out as a request before the layout, both at count 0; the step raises the count to
    // 1, which the drawing and the picture then see.
    EXPECT_EQ(screen_->log, (Log{"request 0", "layout 0", "draw 1", "present 1"}));
    EXPECT_EQ(devices_->frames(), 1);
}

TEST_F(GameFrameTest, UnshownFrameStepsWithoutDrawing) {
    app::GameFrame frame(*host_, devices_.get(), screen_.get());
    EXPECT_TRUE(frame.run(app::GameHost::kFixedFrame, false));
    EXPECT_EQ(screen_->log, (Log{"layout 0"}));
    EXPECT_EQ(stepped(), 1U);
    EXPECT_EQ(devices_->frames(), 1);
}

TEST_F(GameFrameTest, ClosedWindowEndsTheFrameBeforeTheStep) {
    app::GameFrame frame(*host_, devices_.get(), screen_.get());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    testapp::pushEvent(quit);
    EXPECT_FALSE(frame.run(app::GameHost::kFixedFrame));
    // The queue no longer holds the quit, so this run ends early because the screen still reports
    // itself closed; the log keeps its single entry.
    EXPECT_FALSE(frame.run(app::GameHost::kFixedFrame));
    EXPECT_EQ(screen_->log, (Log{"quit 0"}));
    EXPECT_EQ(stepped(), 0U);
    EXPECT_EQ(devices_->frames(), 0);
}

TEST_F(GameFrameTest, ShowingDrawsWithoutStepping) {
    app::GameFrame frame(*host_, devices_.get(), screen_.get());
    frame.show();
    // The count stays 0 throughout, as no step comes between the layout and the drawing.
    EXPECT_EQ(screen_->log, (Log{"layout 0", "draw 0", "present 0"}));
    EXPECT_EQ(devices_->frames(), 0);
}

TEST_F(GameFrameTest, WithoutWindowOrDevicesTheGameStillSteps) {
    app::GameFrame frame(*host_);
    EXPECT_TRUE(frame.run(app::GameHost::kFixedFrame));
    frame.show();
    EXPECT_EQ(stepped(), 1U);
    // The queue is left for whoever reads devices: a runner without them takes none.
    testapp::pushKey(SDLK_F12, true);
    EXPECT_TRUE(frame.run(app::GameHost::kFixedFrame));
    // With a null buffer, SDL_PeepEvents only counts the matching events and removes none: the one
    // key pushed above is still waiting.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
}

} // namespace
