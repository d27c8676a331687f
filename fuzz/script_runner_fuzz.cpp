// Feeds arbitrary script text to the script runner of a running game: every line goes through the
// parser, the command table, the selectors, the queries and the commands themselves, in the menu
// or in the shop. The first byte picks the scene; the rest is the script.
//
// Each input starts from the scene built afresh on an empty store in memory. Lines that would run
// more than a few seconds of frames (wait 1e6, repeat 99999 frames 99) are left out: they are
// valid, only slow. Counts out of range (frames 1e300) are kept: the runner must refuse them.
#include "app/GameHost.h"
#include "app/Options.h"
#include "app/script/Numbers.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kMaxFramesPerLine = 240;
constexpr double kMaxFramesPerInput = 900;
constexpr size_t kMaxLines = 64;

// Roughly how many frames `words` (from `first` on) would run; commands that do not step count 1,
// and so do counts and durations out of range (the command refuses them without running).
double frameCost(const std::vector<std::string>& words, size_t first = 0, size_t nesting = 0) {
    if (first >= words.size()) return 0;
    const std::string& command = words[first];
    const bool hasArgument = first + 1 < words.size();
    long long count = 0;
    double seconds = 0;
    if (command == "wait" && hasArgument)
        return script::parseSeconds(words[first + 1], seconds) ? seconds * 60.0 + 1 : 1;
    if (command == "frames" && hasArgument)
        return script::parseCount(words[first + 1], count) ? static_cast<double>(count) + 1 : 1;
    if (command == "repeat" && hasArgument) {
        if (!script::parseCount(words[first + 1], count) ||
            nesting == script::ScriptRunner::kMaxRepeatNesting)
            return 1;
        return (static_cast<double>(count) + 1) * frameCost(words, first + 2, nesting + 1);
    }
    return 2;
}

constexpr const char* kDataFolder = "/tmp/supermarket-fuzz-script-runner";

app::Options gameOptions() {
    app::Options options;
    options.headless = true;
    // The host opens a store in this folder; each input then plays on one in memory instead.
    options.dataDir = kDataFolder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(kDataFolder, ignored);
    });
    return options;
}

app::GameHost& host() {
    static const app::Options options = gameOptions();
    static app::GameHost* game = new app::GameHost(options); // lives as long as the fuzzer
    return *game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    app::GameHost& game = host();
    settings::installStore(settings::SettingsStore::openInMemory());
    game.world().setTimeScale(1.0f);
    game.world().loadSceneNow(1 + (data[0] & 1));
    script::ScriptRunner runner(game);

    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    double budget = kMaxFramesPerInput;
    size_t lines = 0;
    for (size_t start = 0; start <= text.size() && lines < kMaxLines; ++lines) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const double cost = frameCost(script::parseLine(line).words);
        if (cost > kMaxFramesPerLine || cost > budget) continue;
        budget -= cost;
        runner.runLine(line);
    }
    return 0;
}
