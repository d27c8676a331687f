// The game is killed with SIGKILL at random moments while a script keeps changing the values it
// saves: the player's name, the store's name, the avatar and the registration on the menu; the
// three prices (saved and flushed on every change) and the coin balance in the shop. After every
// kill the saved game must open cleanly, pass PRAGMA integrity_check and hold every value whose
// write had completed; every few kills, and after the last one, the game must still be playable
// on from what the kills left (see reliability::cannotPlayOn).
//
// Which writes completed: after each command that writes, the script prints the stored value; the
// game flushes its output before it reads the next line, so every printed line is a write that had
// returned. Only the one command after the last printed line may have been cut short; for its keys
// the store holds either the value before it or one the command could have written, never
// anything else.

#include "game/flow/PrefsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteFormat.h"
#include "platform/settings/ValueMap.h"
#include "reliability/GameProcess.h"
#include "reliability/SavedGame.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using settings::Value;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 120;
constexpr int kKillsBetweenPlayChecks = 10;
constexpr int kMaxLanes = 4;
constexpr int kShop = 2;
constexpr int kMenu = 1;

enum class Kind { Float, Int, String };

struct TrackedKey {
    std::string_view key;
    Kind kind;
};

const TrackedKey kTracked[] = {
    {prefs::kSodaPriceValue, Kind::Float},     {prefs::kMilkPriceValue, Kind::Float},
    {prefs::kCrackerzPriceValue, Kind::Float}, {prefs::kTotalCurrency, Kind::Float},
    {prefs::kNamePlayer, Kind::String},        {prefs::kStoreName, Kind::String},
    {prefs::kPlayerAvatar, Kind::Int},         {prefs::kRegistrations, Kind::Int},
};

struct PricePanel {
    std::string_view key;
    const char* open;  // the game manager's operation that shows the panel
    const char* panel; // the panel's path
};

const PricePanel kPanels[] = {
    {prefs::kSodaPriceValue, "Setsoda_price", "Canvas/PriceSetting/Soda_setprice_panel"},
    {prefs::kMilkPriceValue, "Setmilk_price", "Canvas/PriceSetting/Milk_setprice_panel"},
    {prefs::kCrackerzPriceValue, "Setcrackerz_price", "Canvas/PriceSetting/Crackerz_setprice_panel"},
};

constexpr const char* kRegistration = "Canvas/RegisPnl/Window/";

Kind kindOf(std::string_view key) {
    for (const TrackedKey& tracked : kTracked) {
        if (tracked.key == key) return tracked.kind;
    }
    return Kind::String;
}

std::string show(const std::optional<Value>& value) {
    if (!value) return "(absent)";
    if (const auto* f = std::get_if<float>(&*value)) {
        char text[48];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        return text;
    }
    if (const auto* i = std::get_if<int32_t>(&*value)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&*value)) return "\"" + *s + "\"";
    return "(unreadable)";
}

// A printed `setting KEY` line back as the value it shows.
Value parsePrinted(std::string_view key, const std::string& text) {
    switch (kindOf(key)) {
    case Kind::Float:
        return static_cast<float>(std::strtod(text.c_str(), nullptr));
    case Kind::Int:
        return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    case Kind::String:
        break;
    }
    return text;
}

// What a command may have written to one key, for the moment it was cut short.
struct Effect {
    std::string key;
    std::function<bool(const Value&)> accepts;
};

struct Command {
    std::string lines;           // the script lines, each ending in '\n'
    std::vector<Effect> effects; // each is followed by a print of its key
};

std::function<bool(const Value&)> exactly(const Value& expected) {
    return [expected](const Value& value) { return value == expected; };
}

std::function<bool(const Value&)> near(double expected) {
    return [expected](const Value& value) {
        const auto* f = std::get_if<float>(&value);
        return f != nullptr && std::fabs(static_cast<double>(*f) - expected) <= 0.006;
    };
}

std::function<bool(const Value&)> between(double low, double high) {
    return [low, high](const Value& value) {
        const auto* f = std::get_if<float>(&value);
        return f != nullptr && static_cast<double>(*f) >= low - 0.006 &&
               static_cast<double>(*f) <= high + 0.006;
    };
}

double asNumber(const std::optional<Value>& value) {
    if (value) {
        if (const auto* f = std::get_if<float>(&*value)) return static_cast<double>(*f);
    }
    return 0.0;
}

bool blank(const std::optional<Value>& value) {
    if (!value) return true;
    const auto* s = std::get_if<std::string>(&*value);
    return s == nullptr || s->find_first_not_of(" \t") == std::string::npos;
}

using Snapshot = std::map<std::string, std::optional<Value>, std::less<>>;

// What the game writes by itself when a scene starts, learnt from one run that is not killed.
struct StartValues {
    Snapshot shop;          // the prices and the seeded balance
    Snapshot menu;          // the default names
    double firstLineMs = 0; // how long the shop took to print its first line
};

// The random script of one run, with the model of what each command writes.
class ScriptMaker {
public:
    ScriptMaker(std::mt19937& random, const Snapshot& known, const StartValues& start)
        : random_(random), known_(known), start_(start) {}

    std::vector<Command> shop(int length) {
        std::vector<Command> commands;
        Command startup;
        startup.lines = "frames 1\n";
        for (const PricePanel& panel : kPanels) {
            startup.lines += std::string("call MySuperMarketGameManager.") + panel.open + "\n";
            const std::optional<Value>& price = start_.shop.at(std::string(panel.key));
            startup.effects.push_back({std::string(panel.key), exactly(*price)});
            prices_[std::string(panel.key)] = asNumber(price);
        }
        // The balance is seeded only where there is none.
        const std::optional<Value>& coins = known_.at(std::string(prefs::kTotalCurrency));
        coins_ = asNumber(coins);
        if (coins_ == 0.0) {
            startup.effects.push_back({std::string(prefs::kTotalCurrency),
                                       exactly(*start_.shop.at(std::string(prefs::kTotalCurrency)))});
            coins_ = asNumber(start_.shop.at(std::string(prefs::kTotalCurrency)));
        }
        commands.push_back(std::move(startup));
        for (int i = 0; i < length; ++i)
            commands.push_back(shopCommand());
        return commands;
    }

    std::vector<Command> menu(int length) {
        std::vector<Command> commands;
        Command startup;
        startup.lines = "call StartGames.Loginon\nframes 1\n";
        for (std::string_view key : {prefs::kNamePlayer, prefs::kStoreName}) {
            // The open panel replaces a blank name by its default.
            if (blank(known_.at(std::string(key))))
                startup.effects.push_back({std::string(key), exactly(*start_.menu.at(std::string(key)))});
        }
        commands.push_back(std::move(startup));
        for (int i = 0; i < length; ++i)
            commands.push_back(menuCommand());
        return commands;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string name() {
        static const char* const kParts[] = {"Ana", "Bob",  "Chloé",     "Dörte",     "Emeka",     "Fatima",
                                             "Gus", "Hiro", "Mini Mart", "Corner #7", "Ünal & Co", "Shop 24"};
        return std::string(kParts[pick(0, 11)]) + " " + std::to_string(pick(0, 99999));
    }

    Command shopCommand() {
        Command command;
        const int choice = pick(0, 9);
        if (choice <= 1) {
            command.lines = "frames " + std::to_string(pick(1, 4)) + "\n";
            return command;
        }
        if (choice == 2) {
            // Ordering a box takes its price off the balance when the balance covers it.
            command.lines = "call MyOrderProducts.Order_sodacan\n";
            command.effects.push_back({std::string(prefs::kTotalCurrency), between(0.0, coins_)});
            return command;
        }
        const PricePanel& panel = kPanels[pick(0, 2)];
        double& price = prices_[std::string(panel.key)];
        if (choice <= 6) {
            const double target = pick(1, 1000) / 100.0;
            char line[160];
            std::snprintf(line, sizeof line, "slider %s/PriceSlider %.2f\n", panel.panel, target);
            command.lines = line;
            price = target;
        } else if (choice <= 8) {
            command.lines = std::string("press ") + panel.panel + "/Plus\n";
            price = std::min(price + 0.01, 10.0);
        } else {
            command.lines = std::string("press ") + panel.panel + "/Minus\n";
            price = std::max(price - 0.01, 0.01);
        }
        command.effects.push_back({std::string(panel.key), near(price)});
        return command;
    }

    Command menuCommand() {
        Command command;
        const int choice = pick(0, 9);
        if (choice <= 1) {
            command.lines = "frames " + std::to_string(pick(1, 4)) + "\n";
        } else if (choice <= 4) {
            const std::string typed = name();
            command.lines = std::string("type ") + kRegistration + "NameInput \"" + typed + "\"\npress " +
                            kRegistration + "NameOkBtn\n";
            command.effects.push_back({std::string(prefs::kNamePlayer), exactly(typed)});
            typedName_ = typed;
        } else if (choice <= 7) {
            const std::string typed = name();
            command.lines = std::string("type ") + kRegistration + "StoreInput \"" + typed + "\"\npress " +
                            kRegistration + "StoreOkBtn\n";
            command.effects.push_back({std::string(prefs::kStoreName), exactly(typed)});
            typedStore_ = typed;
        } else if (choice == 8 || typedName_.empty() || typedStore_.empty()) {
            const int avatar = pick(0, 3);
            command.lines = std::string("press ") + kRegistration + "Avatar" + std::to_string(avatar) + "\n";
            command.effects.push_back({std::string(prefs::kPlayerAvatar), exactly(int32_t{avatar})});
        } else {
            // Confirming stores both names as typed and the registration, and closes the panel;
            // it opens again for the next commands.
            command.lines =
                std::string("press ") + kRegistration + "ConfirmBtn\ncall StartGames.Loginon\nframes 1\n";
            command.effects.push_back({std::string(prefs::kNamePlayer), exactly(typedName_)});
            command.effects.push_back({std::string(prefs::kStoreName), exactly(typedStore_)});
            command.effects.push_back(
                {std::string(prefs::kRegistrations), exactly(int32_t{prefs::kRegistered})});
        }
        return command;
    }

    std::mt19937& random_;
    const Snapshot& known_;
    const StartValues& start_;
    std::map<std::string, double> prices_;
    double coins_ = 0;
    std::string typedName_;
    std::string typedStore_;
};

std::string scriptOf(const std::vector<Command>& commands, size_t& prints) {
    std::string script;
    prints = 0;
    for (const Command& command : commands) {
        script += command.lines;
        for (const Effect& effect : command.effects) {
            script += "print setting " + effect.key + "\n";
            ++prints;
        }
    }
    return script;
}

// The store's file read without changing it: a read-only connection neither checkpoints nor
// removes the -wal file, so the next run of the game opens the file as the kill left it.
std::string readUntouched(const fs::path& path, Snapshot& values) {
    for (const TrackedKey& tracked : kTracked)
        values[std::string(tracked.key)] = std::nullopt;
    if (!fs::exists(path)) return "";
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = std::string("cannot open the store: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return problem;
    }
    auto scalar = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text != nullptr ? text : "";
        } else {
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
        return result;
    };
    const std::string integrity = scalar("PRAGMA integrity_check");
    if (integrity != "ok") problem = "PRAGMA integrity_check says: " + integrity;
    // Killed before the table was made: nothing was stored yet.
    if (problem.empty() && scalar("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") == "1") {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                const std::string name = key != nullptr ? key : "";
                if (values.count(name) != 0) values[name] = settings::sqlite::decodeValue(statement, 1, 2);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return problem;
}

// The store as the game opens it.
std::string readThroughStore(const fs::path& path, Snapshot& values) {
    auto store = settings::SettingsStore::open(path);
    if (!store->recoveryMessage().empty())
        return "the store did not open cleanly: " + store->recoveryMessage();
    for (const TrackedKey& tracked : kTracked) {
        std::optional<Value>& value = values[std::string(tracked.key)];
        value = std::nullopt;
        if (!store->hasKey(tracked.key)) continue;
        switch (tracked.kind) {
        case Kind::Float:
            value = store->getFloat(tracked.key);
            break;
        case Kind::Int:
            value = store->getInt(tracked.key);
            break;
        case Kind::String:
            value = store->getString(tracked.key);
            break;
        }
    }
    return "";
}

struct Lane {
    int index = 0;
    int kills = 0;
    uint32_t seed = 0;
    const StartValues* start = nullptr;
    std::vector<std::string> failures;
    int killsInsideCommands = 0; // kills that cut a command short (shown in the log)
};

void runLane(Lane& lane) {
    testsupport::TempDir dir;
    const fs::path store = dir.path() / "settings.sqlite";
    std::mt19937 random(lane.seed);
    Snapshot known;
    for (const TrackedKey& tracked : kTracked)
        known[std::string(tracked.key)] = std::nullopt;

    for (int kill = 0; kill < lane.kills && lane.failures.size() < 5; ++kill) {
        const std::string where = "lane " + std::to_string(lane.index) + " (seed " +
                                  std::to_string(lane.seed) + "), kill " + std::to_string(kill) + ": ";
        const bool shop = random() % 2 == 0;
        ScriptMaker maker(random, known, *lane.start);
        const int length = std::uniform_int_distribution<int>(4, 40)(random);
        const std::vector<Command> commands = shop ? maker.shop(length) : maker.menu(length);
        size_t prints = 0;
        const std::string script = scriptOf(commands, prints);

        reliability::GameProcess game(testsupport::gameBinary(),
                                      {"--headless", "--scene", std::to_string(shop ? kShop : kMenu),
                                       "--data-dir", dir.path().string(), "--seed", std::to_string(random()),
                                       "--script", "-"});
        if (!game.started()) {
            lane.failures.push_back(where + "the game did not start");
            return;
        }
        game.write(script);
        bool early = false;
        if (random() % 5 == 0) {
            // Anywhere in the start: opening the store, making its table, loading the scene.
            const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(
                0, static_cast<int>(lane.start->firstLineMs * 1500.0))(random));
            std::this_thread::sleep_for(delay);
        } else {
            const size_t after = std::uniform_int_distribution<size_t>(0, prints)(random);
            early = !game.readLines(after);
            // Somewhere in the next command, or in the frames around it.
            const auto spin = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random));
            const auto until = Clock::now() + spin;
            while (Clock::now() < until) {
            }
        }
        game.kill();
        const reliability::GameEnd end = game.wait();
        if (early || end.signal != SIGKILL) {
            lane.failures.push_back(where + "the game ended before it was killed (exit " +
                                    std::to_string(end.exitCode) + "): " + end.errors);
            return;
        }
        if (end.errors.find("settings:") != std::string::npos) {
            lane.failures.push_back(where + "the game did not open the store cleanly: " + end.errors);
            return;
        }

        // Every command whose prints were all seen completed; the first one that was not may have
        // written any part of what it writes.
        const std::vector<std::string> seen = game.lines();
        Snapshot expected = known;
        std::map<std::string, std::function<bool(const Value&)>> pending;
        size_t line = 0;
        for (const Command& command : commands) {
            if (line + command.effects.size() <= seen.size()) {
                for (const Effect& effect : command.effects)
                    expected[effect.key] = parsePrinted(effect.key, seen[line++]);
                continue;
            }
            for (const Effect& effect : command.effects) {
                if (line < seen.size())
                    expected[effect.key] = parsePrinted(effect.key, seen[line++]);
                else
                    pending[effect.key] = effect.accepts;
            }
            if (!command.effects.empty()) ++lane.killsInsideCommands;
            break;
        }

        Snapshot actual;
        std::string problem = readUntouched(store, actual);
        if (problem.empty() && kill % 2 == 1) {
            Snapshot throughStore;
            problem = readThroughStore(store, throughStore);
            if (problem.empty() && throughStore != actual)
                problem = "the store reads other values than the file holds";
        }
        if (!problem.empty()) {
            lane.failures.push_back(where + problem);
            return;
        }
        for (const TrackedKey& tracked : kTracked) {
            const std::string key(tracked.key);
            const std::optional<Value>& value = actual[key];
            if (value == expected[key]) continue;
            const auto maybe = pending.find(key);
            if (maybe != pending.end() && value && maybe->second(*value)) continue;
            lane.failures.push_back(
                where + key + " is " + show(value) + ", but the last completed write left " +
                show(expected[key]) +
                (maybe != pending.end() ? " (and the write cut short could not have left it)" : ""));
        }
        // What the file holds now is what the next run starts from.
        known = actual;
        if (kill % kKillsBetweenPlayChecks == kKillsBetweenPlayChecks - 1 || kill + 1 == lane.kills) {
            const std::string stuck = reliability::cannotPlayOn(dir.path());
            if (!stuck.empty())
                lane.failures.push_back(fmt::format("{}the game cannot be played on: {}", where, stuck));
        }
    }
}

// One run that is not killed: what the scenes write by themselves when they start.
StartValues learnStartValues() {
    StartValues start;
    testsupport::TempDir dir;
    const auto began = Clock::now();
    reliability::GameProcess shop(
        testsupport::gameBinary(),
        {"--headless", "--scene", std::to_string(kShop), "--data-dir", dir.path().string(), "--script", "-"});
    std::string script = "frames 1\n";
    for (const PricePanel& panel : kPanels)
        script += "print setting " + std::string(panel.key) + "\n";
    script += "print setting " + std::string(prefs::kTotalCurrency) + "\n";
    shop.write(script);
    if (shop.readLines(1))
        start.firstLineMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    const reliability::GameEnd shopEnd = shop.wait();
    std::istringstream shopLines(shopEnd.output);
    std::string line;
    for (const PricePanel& panel : kPanels) {
        if (std::getline(shopLines, line)) start.shop[std::string(panel.key)] = parsePrinted(panel.key, line);
    }
    if (std::getline(shopLines, line))
        start.shop[std::string(prefs::kTotalCurrency)] = parsePrinted(prefs::kTotalCurrency, line);

    const reliability::GameEnd menu = reliability::runGame(
        {"--headless", "--scene", std::to_string(kMenu), "--data-dir", dir.path().string(), "--script", "-"},
        "call StartGames.Loginon\nframes 1\nprint setting nameplayer\nprint setting storename\n");
    std::istringstream menuLines(menu.output);
    for (std::string_view key : {prefs::kNamePlayer, prefs::kStoreName}) {
        if (std::getline(menuLines, line)) start.menu[std::string(key)] = parsePrinted(key, line);
    }
    return start;
}

TEST(StoreCrashSafety, KillsAtRandomMomentsLoseNoCompletedWrite) {
    ASSERT_FALSE(testsupport::gameBinary().empty());
    const StartValues start = learnStartValues();
    ASSERT_EQ(start.shop.size(), 4u) << "the shop did not print its start values";
    ASSERT_EQ(start.menu.size(), 2u) << "the menu did not print its default names";

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int laneCount = std::clamp(static_cast<int>(cores / 4), 1, kMaxLanes);
    std::vector<Lane> lanes(static_cast<size_t>(laneCount));
    std::vector<std::thread> threads;
    for (int i = 0; i < laneCount; ++i) {
        Lane& lane = lanes[static_cast<size_t>(i)];
        lane.index = i;
        lane.seed = 0x5EED0 + static_cast<uint32_t>(i);
        lane.kills = (kKills + laneCount - 1) / laneCount;
        lane.start = &start;
        threads.emplace_back(runLane, std::ref(lane));
    }
    for (std::thread& thread : threads)
        thread.join();
    int cutShort = 0;
    for (const Lane& lane : lanes) {
        cutShort += lane.killsInsideCommands;
        for (const std::string& failure : lane.failures)
            ADD_FAILURE() << failure;
    }
    std::printf("%d kills, %d of them cut a writing command short\n", laneCount * lanes[0].kills, cutShort);
}

} // namespace
