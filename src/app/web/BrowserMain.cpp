#include "app/web/BrowserMain.h"

#include "app/DataFolder.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedSession.h"
#include "app/script/Queries.h"
#include "app/script/ScriptRunner.h"
#include "app/script/Selector.h"
#include "app/web/PersistedStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Widget.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

// The game of the page. It lives as long as the page: a tab has no orderly exit to wait for.
struct Page {
    Options options;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<WindowedSession> session;
    std::unique_ptr<script::ScriptRunner> commands; // made at the first supermarketCommand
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
EM_JS(void, reportAutoplayDone, (int code), {
    console.log('autoplay: finished with ' + code);
});
// clang-format on

void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.key.keysym.sym = key;
    event.type = SDL_KEYDOWN;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

// SDL's text events hold a few bytes each: longer text goes in pieces, never splitting a character.
void pushText(std::string_view text) {
    while (!text.empty()) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        size_t size = std::min(text.size(), sizeof(event.text.text) - 1);
        while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
        std::memcpy(event.text.text, text.data(), size);
        SDL_PushEvent(&event);
        text.remove_prefix(size);
    }
}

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
    if (p.options.autoplay && !p.options.byHand.empty()) {
        // The bot by hand plays at once, on the fixed clock and through SDL's event queue, without
        // drawing (a blocking loop, as the page's one task); then the page shows where it got to.
        app::reportAutoplayDone(app::runByHandHeadless(*p.host, p.options));
        settings::store().flush();
    }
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

// The tab was hidden, or the page is going (a reload, a closed tab): the store writes what it still
// holds in memory, and the page then copies the folder to IndexedDB at once.
extern "C" EMSCRIPTEN_KEEPALIVE void supermarketHidden() {
    if (app::page().host) settings::store().flush();
}

// What the player typed into the page's own entry (web/page.js) while a field of the game has the
// focus: `erase` characters taken back, then `text`, then the edit ended when `done` (the enter
// key). It goes through SDL's event queue, the road of every other key.
extern "C" EMSCRIPTEN_KEEPALIVE void supermarketTyped(int erase, const char* text, int done) {
    for (int i = 0; i < erase; ++i)
        app::pushKey(SDLK_BACKSPACE);
    app::pushText(text);
    if (done != 0) app::pushKey(SDLK_RETURN);
}

// For the page's tests and for debugging from the browser's console, through Module.ccall:
// the value of one script query ("scene", "coins", "setting KEY", "text SEL", ...).
extern "C" EMSCRIPTEN_KEEPALIVE const char* supermarketQuery(const char* query) {
    static std::string answer;
    app::Page& p = app::page();
    if (!p.host) return "";
    std::vector<std::string> words;
    std::istringstream in(query);
    for (std::string word; in >> word;)
        words.push_back(word);
    size_t consumed = 0;
    const script::QueryResult result = script::runQuery(p.host->world(), words, consumed);
    answer = result.error.empty() ? result.value : "error: " + result.error;
    return answer.c_str();
}

// For the page's tests and for debugging: runs one command line of the script language
// (docs/scripting.md: "goto SEL", "press SEL", ...) on the game's fixed frame clock, between two
// of the page's frames. The answer is what it printed, or "error: " and why it failed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* supermarketCommand(const char* line) {
    static std::string answer;
    app::Page& p = app::page();
    if (!p.host) return "error: the game has not started";
    if (!p.commands) p.commands = std::make_unique<script::ScriptRunner>(*p.host);
    const script::CommandResult result = p.commands->runLine(line);
    answer = result.ok() ? result.output : "error: " + result.error;
    return answer.c_str();
}

// Where a widget's centre is on the canvas, as "x y" fractions of its width and height from the
// top left (so a test can tap it as a player would); empty when there is no such widget.
extern "C" EMSCRIPTEN_KEEPALIVE const char* supermarketWhere(const char* selector) {
    static std::string answer;
    answer.clear();
    app::Page& p = app::page();
    if (!p.host) return "";
    eng::World& world = p.host->world();
    std::string error;
    eng::SceneObject* object = script::resolveSelector(world, selector, error);
    ui::Widget* widget = object != nullptr ? object->getComponent<ui::Widget>() : nullptr;
    if (widget == nullptr) return "";
    const eng::Vec2 centre = widget->screenRect().center();
    const eng::Vec2 screen = world.screenSize();
    answer = std::to_string(centre.x / screen.x) + " " + std::to_string(1.0f - centre.y / screen.y);
    return answer.c_str();
}

// Where an object stands and which way it faces, as "x y z forward-x forward-z" in world units.
extern "C" EMSCRIPTEN_KEEPALIVE const char* supermarketPose(const char* selector) {
    static std::string answer;
    answer.clear();
    app::Page& p = app::page();
    if (!p.host) return "";
    std::string error;
    eng::SceneObject* object = script::resolveSelector(p.host->world(), selector, error);
    if (object == nullptr) return "";
    const eng::Vec3 at = object->position();
    const eng::Vec3 facing = object->forward();
    answer = std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " " +
             std::to_string(facing.x) + " " + std::to_string(facing.z);
    return answer.c_str();
}
