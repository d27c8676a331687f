#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"

#include <cstdio>

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "supermarket: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    app::GameHost host(options);
    host.world().loadSceneNow(options.scene);
    if (options.headless) {
        const int code = app::runHeadless(host, options.seconds.value_or(10.0));
        host.shutdown();
        return code;
    }
    std::fputs("supermarket: the windowed game is not built yet; run with --headless\n", stderr);
    return 2;
}
