/*
 * Runs a frame through two pointers that may each be null: with no devices the event and control
 * steps drop out, with no screen the layout, draw and present steps do, and such a frame can't end
 * early. Events come first so that a close read in this frame stops it before the game steps.
 */
#include "app/GameFrame.h"

#include "app/DeviceInput.h"
#include "app/GameHost.h"

#include <chrono>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

void GameFrame::readEvents() {
    if (devices_ == nullptr) return;
    if (screen_ == nullptr) {
        devices_->pump();
        return;
    }
    devices_->pump([this](render::SdlInput::Result request) { screen_->request(request); });
}

bool GameFrame::run(float seconds, bool shown) {
    readEvents();
    if (closed()) return false;
    if (screen_ != nullptr) screen_->layout();
    if (devices_ != nullptr) devices_->beginFrame(seconds);
    // An unshown frame leaves times_ as the last shown one set it.
    if (screen_ == nullptr || !shown) {
        host_.step(seconds);
        return !closed();
    }
    const Clock::time_point begun = Clock::now();
    host_.step(seconds);
    const Clock::time_point stepped = Clock::now();
    screen_->draw();
    const Clock::time_point drawn = Clock::now();
    screen_->present();
    times_ = {milliseconds(begun, stepped), milliseconds(stepped, drawn), milliseconds(drawn, Clock::now())};
    return !closed();
}

void GameFrame::show() {
    readEvents();
    if (screen_ == nullptr) return;
    screen_->layout();
    screen_->draw();
    screen_->present();
}

} // namespace app
