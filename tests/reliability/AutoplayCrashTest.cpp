// The autoplay plays on one data folder and is killed with SIGKILL at random moments: in the
// menu, while stock is ordered and placed, while customers pay (the running total of a sale is
// saved and flushed with every scanned item). After every kill the saved game must open cleanly,
// pass PRAGMA integrity_check and hold only values the game could have written, and the game must
// still be playable on from it (a paid box that was not used waits outside; no stage or balance
// leaves the guided sequence without a next step); the next run goes on from it, and after the
// last kill the autoplay still finishes its batches.

#include "game/flow/PrefsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "reliability/GameProcess.h"
#include "reliability/Sanitizers.h"
#include "reliability/SavedGame.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 25;

std::vector<std::string> autoplayIn(const fs::path& folder) {
    return {"--headless", "--autoplay", "--data-dir", folder.string()};
}

bool finiteFloatIn(const settings::SettingsStore& store, std::string_view key, float low, float high) {
    const float value = store.getFloat(key, low - 1.0f);
    return std::isfinite(value) && value >= low && value <= high;
}

// What is wrong with the saved game, one line per key: each key the game keeps is either absent
// or holds a value of its type that play can produce.
std::string implausible(const settings::SettingsStore& store) {
    std::string found;
    auto check = [&](std::string_view key, bool plausible) {
        if (store.hasKey(key) && !plausible) found += std::string(key) + " holds a value play cannot make\n";
    };
    check(prefs::kTotalCurrency, finiteFloatIn(store, prefs::kTotalCurrency, 0.0f, 1.0e7f));
    check(prefs::kTotalCash, finiteFloatIn(store, prefs::kTotalCash, 0.0f, 1.0e4f));
    for (std::string_view price :
         {prefs::kSodaPriceValue, prefs::kMilkPriceValue, prefs::kCrackerzPriceValue})
        check(price, finiteFloatIn(store, price, 0.01f, 10.0f));
    const std::string boxes = store.getString(prefs::kOrderedBoxes, "?");
    check(prefs::kOrderedBoxes, boxes.size() == 3 && boxes.find_first_not_of("-ws") == std::string::npos);
    const int32_t stage = store.getInt(prefs::kOrderProducts, -1);
    check(prefs::kOrderProducts, stage >= 0 && stage <= 2);
    const int32_t avatar = store.getInt(prefs::kPlayerAvatar, -1);
    check(prefs::kPlayerAvatar, avatar >= 0 && avatar <= 3);
    check(prefs::kRegistrations, store.getInt(prefs::kRegistrations, -1) == prefs::kRegistered);
    const std::string soda = store.getString(prefs::kPro, "?");
    check(prefs::kPro, soda == prefs::kSodaBoxEmptied || soda == prefs::kSodaMarkerAfterCrackerz);
    check(prefs::kPro_, store.getString(prefs::kPro_, "?") == prefs::kMilkBoxEmptied);
    check(prefs::kProduct, store.getString(prefs::kProduct, "?") == prefs::kCrackerzBoxEmptied);
    for (std::string_view name : {prefs::kNamePlayer, prefs::kStoreName})
        check(name, !store.getString(name).empty());
    return found;
}

std::string integrity(const fs::path& path) {
    if (!fs::exists(path)) return "ok";
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(AutoplayCrashSafety, KilledAnywhereTheGameGoesOnFromWhatItSaved) {
    if (reliability::kSanitized) {
        GTEST_SKIP() << "the autoplay is some sixty times slower under the sanitizers; this runs in the "
                        "default preset";
    }
    // How long a whole new game takes here, to spread the kills over it.
    double fullRun = 0;
    {
        testsupport::TempDir scratch;
        const auto began = Clock::now();
        const reliability::GameEnd end = reliability::runGame(autoplayIn(scratch.path()));
        ASSERT_EQ(end.exitCode, 0) << end.errors;
        fullRun = std::chrono::duration<double>(Clock::now() - began).count();
    }

    testsupport::TempDir data;
    const fs::path store = reliability::storeIn(data.path());
    std::mt19937 random(0xC0FFEE);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        reliability::GameProcess game(testsupport::gameBinary(), autoplayIn(data.path()));
        ASSERT_TRUE(game.started());
        game.closeInput();
        const auto delay =
            std::chrono::duration<double>(std::uniform_real_distribution<double>(0.0, fullRun)(random));
        std::this_thread::sleep_for(delay);
        game.kill();
        const reliability::GameEnd end = game.wait();
        // A run that finished before the kill is fine: the next one plays a batch more.
        ASSERT_TRUE(end.signal == SIGKILL || end.exitCode == 0) << end.errors;
        EXPECT_EQ(end.errors.find("settings:"), std::string::npos) << end.errors;

        ASSERT_EQ(integrity(store), "ok");
        auto reopened = settings::SettingsStore::open(store);
        ASSERT_EQ(reopened->recoveryMessage(), "");
        EXPECT_EQ(implausible(*reopened), "");
        reopened.reset();
        EXPECT_EQ(reliability::cannotPlayOn(data.path()), "");
        if (HasFailure()) return;
    }
    const reliability::GameEnd last = reliability::runGame(autoplayIn(data.path()));
    EXPECT_EQ(last.exitCode, 0) << last.errors;
    EXPECT_NE(last.output.find("summary: "), std::string::npos) << last.output;
}

} // namespace
