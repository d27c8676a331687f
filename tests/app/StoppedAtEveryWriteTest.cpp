// A kill leaves the saved game as it was after some write: every write reaches the database when
// its call returns. So instead of killing at random moments, the autoplay plays once while every
// write to the store is recorded, and then for each write the game is started on a store holding
// the writes up to it, and the autoplay must finish from there. Played from a new game and from
// the end of a whole game (where the next run plays a batch of the last stage).

#include "app/GameHost.h"
#include "app/Options.h"
#include "app/autoplay/Autoplay.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "reliability/Sanitizers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Write {
    std::string key;
    std::variant<float, int32_t, std::string> value;
};

void apply(settings::SettingsStore& store, const Write& write) {
    if (const auto* f = std::get_if<float>(&write.value)) store.setFloat(write.key, *f);
    if (const auto* i = std::get_if<int32_t>(&write.value)) store.setInt(write.key, *i);
    if (const auto* s = std::get_if<std::string>(&write.value)) store.setString(write.key, *s);
}

// A store in memory that notes every write it takes.
class RecordingStore : public settings::SettingsStore {
public:
    explicit RecordingStore(std::vector<Write>& log) : inner_(openInMemory()), log_(log) {}

    float getFloat(std::string_view key, float defaultValue) const override {
        return inner_->getFloat(key, defaultValue);
    }
    int32_t getInt(std::string_view key, int32_t defaultValue) const override {
        return inner_->getInt(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->getString(key, defaultValue);
    }
    void setFloat(std::string_view key, float value) override { record({std::string(key), value}); }
    void setInt(std::string_view key, int32_t value) override { record({std::string(key), value}); }
    void setString(std::string_view key, std::string_view value) override {
        record({std::string(key), std::string(value)});
    }
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    void flush() override {}
    const std::string& recoveryMessage() const override { return inner_->recoveryMessage(); }

private:
    void record(Write write) {
        apply(*inner_, write);
        log_.push_back(std::move(write));
    }

    std::unique_ptr<settings::SettingsStore> inner_;
    std::vector<Write>& log_;
};

struct Played {
    int exitCode = 0;
    std::string output;
};

// Runs the autoplay on a store holding `saved`; its own writes are added to `written`.
Played autoplayOn(const std::vector<Write>& saved, std::vector<Write>& written) {
    testsupport::TempDir unused;
    app::Options options;
    options.headless = true;
    options.dataDir = unused.path().string();
    app::GameHost host(options);
    std::vector<Write> log;
    auto store = std::make_unique<RecordingStore>(log);
    for (const Write& write : saved)
        apply(*store, write);
    log.clear(); // the saved game is not this run's
    settings::uninstallStore();
    settings::installStore(std::move(store));
    host.world().loadSceneNow(0);
    std::ostringstream out;
    Played played;
    played.exitCode = autoplay::run(host, 0, out, out);
    played.output = out.str();
    written.insert(written.end(), log.begin(), log.end());
    return played;
}

// For every write of a run begun on `before`: the autoplay finishes on what was saved up to it.
void everyStopCanPlayOn(const std::vector<Write>& before, const std::vector<Write>& run) {
    std::vector<Write> saved = before;
    for (size_t i = 0; i < run.size(); ++i) {
        saved.push_back(run[i]);
        std::vector<Write> unused;
        const Played played = autoplayOn(saved, unused);
        const std::string tail =
            played.output.size() > 600 ? played.output.substr(played.output.size() - 600) : played.output;
        ASSERT_EQ(played.exitCode, 0) << "stopped after write " << i << " (" << run[i].key << "):\n" << tail;
    }
}

TEST(StoppedAtEveryWrite, TheAutoplayFinishesFromEverySavedState) {
    if (reliability::kSanitized) {
        GTEST_SKIP()
            << "some two hundred autoplay runs, sixty times slower under the sanitizers; this runs in "
               "the default preset";
    }
    std::vector<Write> newGame;
    ASSERT_EQ(autoplayOn({}, newGame).exitCode, 0);
    everyStopCanPlayOn({}, newGame);
    std::vector<Write> nextRun;
    ASSERT_EQ(autoplayOn(newGame, nextRun).exitCode, 0);
    everyStopCanPlayOn(newGame, nextRun);
}

} // namespace
