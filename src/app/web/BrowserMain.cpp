#include "app/web/BrowserMain.h"

#include "app/DataFolder.h"
#include "app/GameHost.h"
#include "app/WindowedRunner.h"
#include "app/web/PersistedStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

namespace app {

namespace {

// The game of the page. It lives as long as the page: a tab has no orderly exit to wait for.
struct Page {
    Options options;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<WindowedSession> session;
};

Page& page() {
    static Page* instance = new Page();
    return *instance;
}

void frame() {
    page().session->frameOnRealClock();
}

// clang-format off
EM_JS(void, mountDataFolder, (const char* folder), {
    Module['supermarketPage'].mount(UTF8ToString(folder));
});
EM_JS(void, reportStartFailure, (const char* reason), {
    Module['supermarketPage'].fail(UTF8ToString(reason));
});
EM_JS(void, reportStarted, (), {
    Module['supermarketPage'].started();
});
// clang-format on

} // namespace

void startInBrowser(const Options& options) {
    Page& p = page();
    p.options = options;
    p.options.gles = true; // WebGL2 is OpenGL ES 3.0
    mountDataFolder(dataFolder(options.dataDir).string().c_str());
}

} // namespace app

// Called by the page once the data folder holds what IndexedDB kept of it.
extern "C" EMSCRIPTEN_KEEPALIVE void supermarketDataReady() {
    app::Page& p = app::page();
    p.host = std::make_unique<app::GameHost>(p.options);
    settings::installStore(std::make_unique<app::PersistedStore>(settings::uninstallStore()));
    p.host->world().loadSceneNow(p.options.scene);
    p.session = std::make_unique<app::WindowedSession>(*p.host, p.options);
    std::string error;
    if (!p.session->open(error)) {
        std::fprintf(stderr, "supermarket: %s\n", error.c_str());
        app::reportStartFailure(error.c_str());
        return;
    }
    // 0 frames per second: the browser's animation frames, at the display's rate.
    emscripten_set_main_loop(app::frame, 0, 0);
    app::reportStarted();
}

// The tab was hidden: what the player did so far is made durable before the browser may end it.
extern "C" EMSCRIPTEN_KEEPALIVE void supermarketHidden() {
    if (app::page().host) settings::store().flush();
}
