#include "app/Configuration.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/WindowedRunner.h"
#include "app/autoplay/Autoplay.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserMain.h"
#endif
#include "app/script/ScriptRunner.h"
#include "platform/settings/Report.h"

#include <csignal>
#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A limit on file sizes (ulimit -f) would end the game at the first write past it; ignored, the
    // write fails with EFBIG instead, and the store takes that for a full disk and plays on.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        settings::reportLine("supermarket: " + parsed.error);
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        std::fputs("  settings for --set:\n", stdout);
        std::fputs(app::settingsHelp().c_str(), stdout);
        return 0;
    }
    if (const std::string error = app::applySettings(options.extra); !error.empty()) {
        settings::reportLine("supermarket: " + error);
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // From here on the page's animation frames drive the game; the page lives on after main.
    app::startInBrowser(options);
    return 0;
#else
    // A replay starts as its recorded run did: the same seed and first scene.
    app::ReplayFile recording;
    app::Options started = options;
    if (!options.replay.empty()) {
        std::string error;
        if (!recording.open(options.replay, error)) {
            settings::reportLine("supermarket: " + error);
            return 2;
        }
        started.seed = recording.header().seed;
        started.scene = recording.header().scene;
    }
    app::ReplayFile* replay = options.replay.empty() ? nullptr : &recording;
    app::GameHost host(started);
    if (host.folderTaken() && app::GameHost::endsWhenFolderIsTaken(started)) return 2;
    host.world().loadSceneNow(started.scene);
    if (!options.headless) {
        const int code = app::runWindowed(host, started, replay);
        host.shutdown();
        return code == 0 && host.changesLost() ? 1 : code;
    }
    int code = 0;
    if (replay != nullptr) {
        code = app::replayHeadless(host, *replay, started);
    } else if (options.autoplay && !options.byHand.empty()) {
        code = app::runByHandHeadless(host, options);
    } else if (options.autoplay) {
        code = autoplay::run(host, options.autoplayBatches, std::cout, std::cerr);
    } else if (!options.script.empty()) {
        script::ScriptRunner runner(host);
        code = script::runScriptFile(runner, options.script);
    } else {
        code = app::runHeadless(host, options.seconds.value_or(10.0));
    }
    host.shutdown();
    // A run that ended well but could not keep what it changed did not end well.
    return code == 0 && host.changesLost() ? 1 : code;
#endif
}
