#pragma once

#include "app/GameHost.h"
#include "app/Options.h"
#include "app/WindowedSession.h"
#include "platform/render/Png.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rendertest {

// The game in a real window (under Xvfb in CI). Tests skip when no display can be opened.
class WindowFixture : public ::testing::TestWithParam<bool> {
protected:
    void openGame(bool gles, int scene);
    // The game's scenes as the finished game builds them: the parts, then their looks and
    // controls (registered over the plain ones for the test's world).
    void useDressedScenes();
    // Steps `frames` frames of 1/60 s through the window. Unless told otherwise the player
    // answers the ads' consent form and closes every full-screen ad at once, so that the
    // game itself stays in view.
    void play(int frames);
    void dismissAds();
    bool keepAds_ = false;
    // Draws the current state and reads it back through a PNG file.
    render::Pixels shot(const std::string& name);

    testsupport::TempDir dir_;
    app::Options options_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<app::WindowedSession> session_;
};

} // namespace rendertest
