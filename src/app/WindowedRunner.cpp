/*
 * Runs one windowed play from opening the window to the exit code. The window opens first, then
 * the recording, so that a replay's frames come after recording has been switched on. A replay
 * runs next if there is one, and after it at most one driver: the bot, the script or, without a
 * replay, the real clock. The recording is finished and the last screenshot taken at the end,
 * while the session still holds its window. Messages go to standard error or through the report
 * line, and the early returns leave the closing to the session's destructor.
 */
#include "app/WindowedRunner.h"

#include "app/GameHost.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/WindowCommands.h"
#include "app/WindowedSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/HandBot.h"
#include "app/autoplay/RealXEvents.h"
#include "app/script/ScriptRunner.h"
#include "platform/engine/World.h"
#include "platform/settings/Report.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>

namespace app {

int runWindowed(GameHost& host, const Options& options, ReplayFile* replay) {
    WindowedSession session(host, options);
    std::string error;
    if (!session.open(error)) {
        std::fprintf(stderr, "supermarket: %s (try --headless)\n", error.c_str());
        return 1;
    }
    if (!options.record.empty() && !session.record(options.record, error)) {
        settings::reportLine("supermarket: " + error);
        return 2;
    }
    int code = 0;
    int sales = 0;
    int batches = 0;
    if (replay != nullptr) {
        session.replay(*replay);
        RecordingReader& reader = replay->reader();
        // The body is empty because frame does the work; the loop ends when the recording wants no
        // more frames or the window is closed.
        for (long long i = 0; reader.wantsFrame(i) && session.frame(GameHost::kFixedFrame); ++i) {
        }
        if (const std::string damage = replay->damage(); !damage.empty()) {
            settings::reportLine("supermarket: " + damage);
            return 2;
        }
        // The counts come from the recording, since the local ones are set only by the bot's
        // finished callback.
        autoplay::printSummary(std::cout, reader.sales(), reader.batches(), host.world().time().time);
    }
    if (options.autoplay && !options.byHand.empty()) {
        // Software GL draws a few frames a second: the bot's frames are drawn one in kHandDrawEvery,
        // and each is stepped and fed the window's events.
        constexpr int kHandDrawEvery = 30;
        int frames = 0;
        autoplay::HandRig rig;
        // Counting up before the test makes frames 30, 60, 90 the drawn ones; the 29 before each
        // are stepped undrawn.
        rig.frame = [&] { session.frame(GameHost::kFixedFrame, ++frames % kHandDrawEvery == 0); };
        rig.pointerCaptured = [&] { return session.pointerCaptured(); };
        rig.padFocus = [&] { return session.padFocus(); };
        rig.windowSize = session.windowSize();
        // Declared outside the branch because rig.send holds a reference to it: it has to live
        // until runByHand returns.
        std::unique_ptr<autoplay::RealXEvents> realX;
        if (options.byHand == "x11") {
            realX = autoplay::RealXEvents::open(SDL_GL_GetCurrentWindow(), rig.pointerCaptured, error);
            if (realX == nullptr) {
                settings::reportLine("supermarket: " + error);
                return 1;
            }
            rig.send = [&realX](const SDL_Event& event) { realX->send(event); };
        }
        // Carries the bot's counts out to finishRecording below; in the other modes both stay 0.
        rig.finished = [&](int s, int b) {
            sales = s;
            batches = b;
        };
        if (!options.shotsDir.empty()) {
            rig.shot = [&](const std::string& name) {
                session.saveScreenshot(options.shotsDir + "/" + name + ".png");
            };
        }
        code = autoplay::runByHand(host, autoplay::deviceNamed(options.byHand), std::move(rig),
                                   options.autoplayBatches, std::cout, std::cerr);
    } else if (!options.script.empty()) {
        // A script in the window: its frames run on the fixed clock, `shot` saves what it shows.
        script::ScriptRunner runner(host);
        addWindowCommands(runner, session);
        session.present();
        code = script::runScriptFile(runner, options.script);
        // Code 2 leaves at once, before the recording is finished or a screenshot saved; other
        // codes go on to both and are returned at the end.
        if (code == 2) return code;
        session.present();
    } else if (replay == nullptr) {
        // Without --seconds the limit is 0, which run takes as no limit.
        code = session.run(options.seconds.value_or(0.0));
    }
    if (!options.record.empty() && !session.finishRecording(sales, batches, error)) {
        settings::reportLine("supermarket: " + error);
        return 1;
    }
    if (!options.screenshot.empty() && !session.saveScreenshot(options.screenshot, error)) {
        settings::reportLine("supermarket: " + error); // the error names the file the command line gave
        return 1;
    }
    return code;
}

} // namespace app
