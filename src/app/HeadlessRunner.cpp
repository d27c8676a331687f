/*
 * Three ways to run a game with no window, each stepping GameFrame by kFixedFrame whatever the
 * real clock does: for a set time, led by the hand bot, or led by a recording. The last two build
 * their DeviceInput inside withSdlEvents, hand it to a GameFrame, and finish with runScriptAfter
 * on the same devices, so a script carries on from the state they left. The results are exit
 * codes, 0 for success.
 */
#include "app/HeadlessRunner.h"

#include "app/DeviceInput.h"
#include "app/GameFrame.h"
#include "app/Recording.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/HandBot.h"
#include "app/script/ScriptRunner.h"
#include "platform/settings/Report.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>

namespace app {

namespace {

// Runs `play` with SDL's event queue only: no window, GPU or sound.
int withSdlEvents(const std::function<int()>& play) {
    // Without the event queue play never runs and the code is 1. What play builds, DeviceInput
    // included, is destroyed before it returns, so the subsystem outlives it.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "supermarket: SDL events: %s\n", SDL_GetError());
        return 1;
    }
    const int code = play();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return code;
}

// A --script given beside a bot or a replay runs once they are done (a `dump` of the end state),
// with the devices' road as its window: its frames read their events and `dump` sees the
// pointer they hold, as in a window of that size.
int runScriptAfter(GameHost& host, const Options& options, DeviceInput& devices, eng::Vec2 windowSize) {
    if (options.script.empty()) return 0;
    script::ScriptRunner runner(host);
    GameFrame frame(host, &devices);
    runner.setWindow({[windowSize] { return windowSize; },
                      [&devices] { return devices.sdl().pointerCaptured(); },
                      [&frame] { frame.run(GameHost::kFixedFrame); }});
    return script::runScriptFile(runner, options.script);
}

} // namespace

int runHeadless(GameHost& host, double seconds) {
    // Rounded because the float 1/60 lies slightly above the true value: 1 second divides to about
    // 59.999997, which truncation would turn into 59 frames rather than 60.
    const auto frames = static_cast<long long>(std::llround(seconds / GameHost::kFixedFrame));
    GameFrame frame(host);
    for (long long i = 0; i < frames; ++i)
        frame.run(GameHost::kFixedFrame);
    return 0;
}

int runByHandHeadless(GameHost& host, const Options& options) {
    return withSdlEvents([&] {
        DeviceInput devices(host.world());
        const eng::Vec2 screen = host.world().screenSize();
        devices.sdl().setGeometry(screen, screen);
        GameFrame frame(host, &devices);
        autoplay::HandRig rig;
        rig.frame = [&frame] { frame.run(GameHost::kFixedFrame); };
        rig.pointerCaptured = [&] { return devices.sdl().pointerCaptured(); };
        rig.padFocus = [&]() -> const ui::Widget* { return devices.router().padFocus(); };
        rig.windowSize = screen;
        Recorder recorder;
        std::string error;
        if (!options.record.empty()) {
            if (!recorder.open(options.record, recordingHeader(options, screen), error)) {
                settings::reportLine("supermarket: " + error);
                return 2;
            }
            devices.recordTo(&recorder);
        }
        int sales = 0;
        int batches = 0;
        rig.finished = [&](int s, int b) {
            sales = s;
            batches = b;
        };
        const int code = autoplay::runByHand(host, autoplay::deviceNamed(options.byHand), std::move(rig),
                                             options.autoplayBatches, std::cout, std::cerr);
        // Finished before any script runs, so the frame count covers the bot's play alone. The
        // counts stay 0 unless the bot called finished, and a failure to finish the file returns 1
        // whatever the bot's code was.
        if (!recorder.finish(devices.frames(), sales, batches, error)) {
            settings::reportLine("supermarket: " + error);
            return 1;
        }
        return code == 0 ? runScriptAfter(host, options, devices, screen) : code;
    });
}

int replayHeadless(GameHost& host, ReplayFile& recording, const Options& options) {
    return withSdlEvents([&] {
        DeviceInput devices(host.world());
        const eng::Vec2 window = recording.header().windowSize;
        devices.sdl().setGeometry(window, host.world().screenSize());
        RecordingReader& reader = recording.reader();
        devices.replay(&reader);
        GameFrame frame(host, &devices);
        // With no screen a frame can't be refused, so the reader alone decides when this ends.
        // Events are read as the game plays, so damage is checked only afterwards, and the summary
        // is then left out.
        while (reader.wantsFrame(devices.frames()))
            frame.run(GameHost::kFixedFrame);
        if (const std::string damage = recording.damage(); !damage.empty()) {
            settings::reportLine("supermarket: " + damage);
            return 2;
        }
        autoplay::printSummary(std::cout, reader.sales(), reader.batches(), host.world().time().time);
        return runScriptAfter(host, options, devices, window);
    });
}

} // namespace app
