// The game started on a saved game it cannot use as it is: it tells the player in one line, keeps
// the damaged file aside, and plays on from defaults (the shop seeds the starting coins, the menu
// asks for a registration); the next start is quiet. A read-only data folder is played from what
// it holds, or from defaults, without being changed.

#include "platform/settings/SettingsStore.h"
#include "reliability/GameProcess.h"
#include "reliability/SavedGame.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using reliability::GameEnd;
using reliability::nonEmptyLines;
using reliability::runGame;
using reliability::scriptedGame;
using reliability::storeIn;

constexpr int kMenu = 1;
constexpr int kShop = 2;
constexpr const char* kShopScript = "frames 2\nprint coins\n";
// The registration panel opens 2 s into the menu of an unregistered player.
constexpr const char* kMenuScript = "wait 2.5\nprint active Canvas/RegisPnl\n";

// A healthy saved game of many pages, written by the store itself and closed.
std::string healthyStoreBytes() {
    testsupport::TempDir dir;
    {
        auto store = settings::SettingsStore::open(storeIn(dir.path()));
        store->setFloat("Total_Currency", 42.5f);
        store->setInt("registrations", 2);
        for (int i = 0; i < 200; ++i)
            store->setString("filler" + std::to_string(i),
                             std::string(1000, static_cast<char>('a' + i % 26)));
        store->flush();
    }
    return reliability::readBytes(storeIn(dir.path()));
}

void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& store)> make;
    const char* says; // what the line says about it
};

const Damage kDamages[] = {
    {"TruncatedToHalf",
     [](const fs::path& store) {
         const std::string bytes = healthyStoreBytes();
         reliability::writeBytes(store, bytes.substr(0, bytes.size() / 2));
     },
     "was damaged"},
    {"TruncatedInsideTheHeader",
     [](const fs::path& store) { reliability::writeBytes(store, healthyStoreBytes().substr(0, 60)); },
     "was damaged"},
    {"RandomBytes",
     [](const fs::path& store) { reliability::writeBytes(store, reliability::randomBytes(65536, 7)); },
     "was damaged"},
    {"RandomPagesBehindAGoodHeader",
     [](const fs::path& store) {
         std::string bytes = healthyStoreBytes();
         const std::string noise = reliability::randomBytes(bytes.size() - 4096, 11);
         bytes.replace(4096, noise.size(), noise);
         reliability::writeBytes(store, bytes);
     },
     "was damaged"},
    {"AnotherProgramsDatabase",
     [](const fs::path& store) {
         runSql(store,
                "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('Ana', '555');");
     },
     "belongs to another program"},
    {"AnotherProgramsTableOfTheSameName",
     [](const fs::path& store) {
         runSql(store,
                "CREATE TABLE prefs(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO prefs VALUES(1, x'00');");
     },
     "belongs to another program"},
    {"APrefsTableWhoseTypeColumnIsText",
     [](const fs::path& store) {
         runSql(store, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                       "INSERT INTO prefs VALUES('Total_Currency', 1, 77.0);");
     },
     "belongs to another program"},
    {"APrefsTableWhoseValueColumnIsInteger",
     [](const fs::path& store) {
         runSql(store,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER);"
                "INSERT INTO prefs VALUES('Total_Currency', 1, 77.0);");
     },
     "belongs to another program"},
    {"APrefsTableWithACheckThatRefusesValues",
     [](const fs::path& store) {
         runSql(store, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                       " value CHECK(value > 0)) WITHOUT ROWID;"
                       "PRAGMA application_id = 1397052500;"
                       "INSERT INTO prefs VALUES('Total_Currency', 1, 77.0);");
     },
     "belongs to another program"},
    {"ADirectory",
     [](const fs::path& store) {
         fs::create_directory(store);
         reliability::writeBytes(store / "inside.txt", "kept");
     },
     "was damaged"},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsKeptAsideWithOneLineAndTheGamePlaysOnDefaults) {
    testsupport::TempDir dir;
    const fs::path store = storeIn(dir.path());
    GetParam().make(store);
    const bool directory = fs::is_directory(store);
    const std::string original = directory ? "" : reliability::readBytes(store);

    const GameEnd shop = runGame(scriptedGame(dir.path(), kShop), kShopScript);
    ASSERT_EQ(shop.exitCode, 0) << shop.errors;
    const std::vector<std::string> said = nonEmptyLines(shop.errors);
    ASSERT_EQ(said.size(), 1u) << shop.errors;
    EXPECT_EQ(said[0].rfind("settings: the saved game at " + store.string() + " " + GetParam().says, 0), 0u)
        << said[0];
    EXPECT_NE(said[0].find("kept aside as"), std::string::npos) << said[0];
    EXPECT_EQ(shop.output, "13\n") << "the shop seeds the starting coins";

    const std::vector<fs::path> aside = reliability::keptAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(said[0].find(aside[0].string()), std::string::npos) << said[0];
    if (directory) {
        EXPECT_EQ(reliability::readBytes(aside[0] / "inside.txt"), "kept");
    } else {
        EXPECT_EQ(reliability::readBytes(aside[0]), original) << "the damaged file is kept as it was";
    }

    // The fresh store is healthy, and the next start is quiet and still on defaults.
    {
        auto reopened = settings::SettingsStore::open(store);
        EXPECT_EQ(reopened->recoveryMessage(), "");
        EXPECT_EQ(reopened->getFloat("Total_Currency"), 13.0f);
    }
    const GameEnd menu = runGame(scriptedGame(dir.path(), kMenu), kMenuScript);
    EXPECT_EQ(menu.exitCode, 0) << menu.errors;
    EXPECT_EQ(menu.errors, "");
    EXPECT_EQ(menu.output, "true\n") << "the menu asks a new player to register";
    EXPECT_EQ(reliability::keptAside(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Reliability, DamagedStore, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

// A file of no bytes is what SQLite makes for a new database: nothing is lost by using it, so the
// game takes it as a new saved game without a word.
TEST(EmptyStore, IsUsedAsANewSavedGame) {
    testsupport::TempDir dir;
    reliability::writeBytes(storeIn(dir.path()), "");
    const GameEnd shop = runGame(scriptedGame(dir.path(), kShop), kShopScript);
    ASSERT_EQ(shop.exitCode, 0) << shop.errors;
    EXPECT_EQ(shop.errors, "");
    EXPECT_EQ(shop.output, "13\n");
    EXPECT_TRUE(reliability::keptAside(dir.path()).empty());
    auto reopened = settings::SettingsStore::open(storeIn(dir.path()));
    EXPECT_EQ(reopened->recoveryMessage(), "");
    EXPECT_EQ(reopened->getFloat("Total_Currency"), 13.0f);
}

// A saved game the game can read although something about it is wrong: its values are played, and
// only what is wrong is kept aside; or a store path that leads out of the data folder, which is not
// used at all.
struct Placed {
    const char* name;
    // Prepares `folder` (the data folder, inside `dir`) and returns it.
    std::function<fs::path(const fs::path& dir)> make;
    bool filesCannotGrow;
    const char* says;  // the start of the one line, or nullptr for a quiet start
    const char* coins; // what the shop shows
};

fs::path withHealthyStore(const fs::path& folder) {
    fs::create_directories(folder);
    reliability::writeBytes(storeIn(folder), healthyStoreBytes());
    return folder;
}

// The longest folder the system opens (PATH_MAX less one byte), with a healthy store in it: the
// store's full path is too long for any file call, so the bytes go through the folder's descriptor.
fs::path withHealthyStoreInTheLongestFolder(const fs::path& dir) {
    constexpr size_t kLength = 4095;
    fs::path folder = dir;
    while (folder.string().size() < kLength) {
        folder /= std::string(std::min<size_t>(kLength - folder.string().size() - 1, 200), 'm');
        if (kLength - folder.string().size() == 1) folder = folder.string() + "n"; // no empty last name
    }
    fs::create_directories(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    reliability::writeBytes("/proc/self/fd/" + std::to_string(fd) + "/" + storeIn(folder).filename().string(),
                            healthyStoreBytes());
    ::close(fd);
    return folder;
}

const Placed kPlaced[] = {
    {"LogIsADirectory",
     [](const fs::path& dir) {
         fs::path folder = withHealthyStore(dir / "data");
         fs::create_directory(storeIn(folder).string() + "-wal");
         return folder;
     },
     false, "settings: the log beside the saved game", "42.5\n"},
    {"LogOfAnotherDatabase",
     [](const fs::path& dir) {
         const fs::path other = dir / "other.db";
         sqlite3* db = nullptr;
         sqlite3_open(other.c_str(), &db);
         sqlite3_exec(db,
                      "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                      "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('Ana');",
                      nullptr, nullptr, nullptr);
         fs::path folder = withHealthyStore(dir / "data");
         reliability::writeBytes(storeIn(folder).string() + "-wal",
                                 reliability::readBytes(other.string() + "-wal"));
         sqlite3_close(db);
         fs::remove(other);
         return folder;
     },
     false, "settings: the log beside the saved game", "42.5\n"},
    {"DiskFull", [](const fs::path& dir) { return withHealthyStore(dir / "data"); }, true,
     "settings: the saved game at", "42.5\n"},
    {"DanglingLinkOutOfTheFolder",
     [](const fs::path& dir) {
         fs::path folder = dir / "data";
         fs::create_directory(folder);
         fs::create_symlink(dir / "planted.sqlite", storeIn(folder));
         return folder;
     },
     false, "settings: the saved game at", "13\n"},
    {"FolderLongerThanSqliteNames",
     [](const fs::path& dir) {
         fs::path folder = dir;
         for (int level = 0; level < 4; ++level)
             folder /= std::string(200, static_cast<char>('k' + level));
         return withHealthyStore(folder);
     },
     false, nullptr, "42.5\n"},
    {"FolderAsLongAsTheSystemAllows", withHealthyStoreInTheLongestFolder, false, nullptr, "42.5\n"},
};

void PrintTo(const Placed& placed, std::ostream* out) {
    *out << placed.name;
}

class PlacedStore : public testing::TestWithParam<Placed> {};

TEST_P(PlacedStore, IsPlayedFromWhatCanBeReadAndNothingIsWrittenOutside) {
    const Placed& c = GetParam();
    testsupport::TempDir dir;
    const fs::path folder = c.make(dir.path());
    auto outside = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (folder.string().rfind(entry.path().string(), 0) != 0) // not the way to the data folder
                names.push_back(entry.path().filename().string());
        return names;
    };
    const std::vector<std::string> before = outside();

    const GameEnd shop = runGame(scriptedGame(folder, kShop), kShopScript, false, c.filesCannotGrow);
    if (shop.userSwitchFailed()) GTEST_SKIP() << "cannot limit the size of files";
    ASSERT_EQ(shop.exitCode, 0) << shop.errors;
    const std::vector<std::string> said = nonEmptyLines(shop.errors);
    if (c.says == nullptr) {
        EXPECT_EQ(shop.errors, "");
    } else {
        ASSERT_EQ(said.size(), 1u) << shop.errors;
        EXPECT_EQ(said[0].rfind(c.says, 0), 0u) << said[0];
    }
    EXPECT_EQ(shop.output, c.coins);
    EXPECT_TRUE(reliability::keptAside(folder).empty()) << "the saved game itself stays in place";
    EXPECT_EQ(outside(), before) << "nothing is written out of the data folder";
}

INSTANTIATE_TEST_SUITE_P(Reliability, PlacedStore, testing::ValuesIn(kPlaced),
                         [](const testing::TestParamInfo<Placed>& info) {
                             return std::string(info.param.name);
                         });

// Another program holds the write lock of the saved game while the player sets prices: the game
// plays on, says once that the store is busy, and saves what it kept once the lock goes.
TEST(BusyStore, ThePlayerWaitsForNothingAndNothingIsLost) {
    testsupport::TempDir dir;
    const fs::path folder = withHealthyStore(dir.path() / "data");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeIn(folder).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    reliability::GameProcess game(testsupport::gameBinary(), scriptedGame(folder, kShop));
    const std::string press =
        "press Canvas/PriceSetting/Soda_setprice_panel/Plus\nprint setting SodaPriceValue\n";
    game.write("frames 2\nprint coins\ncall MySuperMarketGameManager.Setsoda_price\n" + press + press);
    ASSERT_TRUE(game.readLines(3));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    game.write(press);
    game.closeInput();
    const GameEnd end = game.wait();
    ASSERT_EQ(end.exitCode, 0) << end.errors;
    const std::vector<std::string> said = nonEmptyLines(end.errors);
    ASSERT_EQ(said.size(), 1u) << end.errors;
    EXPECT_NE(said[0].find("is busy"), std::string::npos) << said[0];
    const std::vector<std::string> lines = game.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "42.5") << "the saved game is read while another program writes to it";

    auto reopened = settings::SettingsStore::open(storeIn(folder));
    EXPECT_EQ(reopened->recoveryMessage(), "");
    EXPECT_EQ(reopened->getFloat("SodaPriceValue"), std::stof(lines[3]));
    EXPECT_EQ(reopened->getFloat("Total_Currency"), 42.5f);
}

// The lock is still held when the game quits: after its wait at the quit the game names in one
// line the changes it could not save, and a script that ran to its end exits 1, not 0.
TEST(BusyStore, ChangesStillUnsavedAtTheQuitAreNamedAndTheExitCodeSaysSo) {
    testsupport::TempDir dir;
    const fs::path folder = withHealthyStore(dir.path() / "data");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeIn(folder).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const GameEnd end =
        runGame(scriptedGame(folder, kShop), "frames 2\ncall MySuperMarketGameManager.Setsoda_price\n"
                                             "press Canvas/PriceSetting/Soda_setprice_panel/Plus\n"
                                             "expect setting SodaPriceValue ~= 2.12\n");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(end.exitCode, 1) << end.errors;
    const std::vector<std::string> said = nonEmptyLines(end.errors);
    ASSERT_EQ(said.size(), 2u) << end.errors;
    EXPECT_NE(said[0].find("is busy"), std::string::npos) << said[0];
    EXPECT_EQ(said[1], "settings: changes not saved to " + storeIn(folder).string() +
                           " before the game ended (another program still holds it), now lost: "
                           "CrackerzPriceValue, MilkPriceValue, SodaPriceValue");

    auto reopened = settings::SettingsStore::open(storeIn(folder));
    EXPECT_FALSE(reopened->hasKey("SodaPriceValue")) << "the change was indeed lost";
}

// A data folder the game may not write to: as root nothing is read-only, so the game runs as the
// user nobody there.
struct ReadOnly {
    const char* name;
    bool withSavedGame;
    mode_t folderMode;
    mode_t fileMode;
    const char* says;
    const char* coins; // what the shop shows
};

const ReadOnly kReadOnly[] = {
    {"FolderWithASavedGame", true, 0755, 0644, "cannot be written", "42.5\n"},
    {"FileInAWritableFolder", true, 0777, 0444, "cannot be written", "42.5\n"},
    {"FolderWithoutASavedGame", false, 0755, 0, "cannot be opened or created", "13\n"},
};

void PrintTo(const ReadOnly& readOnly, std::ostream* out) {
    *out << readOnly.name;
}

class ReadOnlyData : public testing::TestWithParam<ReadOnly> {};

TEST_P(ReadOnlyData, IsPlayedWithoutBeingChanged) {
    const ReadOnly& c = GetParam();
    testsupport::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const fs::path folder = dir.path() / "data";
    fs::create_directory(folder);
    const fs::path store = storeIn(folder);
    if (c.withSavedGame) {
        auto made = settings::SettingsStore::open(store);
        made->setFloat("Total_Currency", 42.5f);
        made->setInt("registrations", 2);
        made->flush();
        made.reset();
        ASSERT_EQ(chmod(store.c_str(), c.fileMode), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const std::string before = c.withSavedGame ? reliability::readBytes(store) : "";

    // The price change is the player's; it must not reach the file.
    const GameEnd shop =
        runGame(scriptedGame(folder, kShop),
                std::string(kShopScript) + "call MySuperMarketGameManager.Setsoda_price\n"
                                           "press Canvas/PriceSetting/Soda_setprice_panel/Plus\n",
                true);
    if (shop.userSwitchFailed()) {
        GTEST_SKIP() << "cannot run the game as the user nobody";
    }
    ASSERT_EQ(shop.exitCode, 0) << shop.errors;
    const std::vector<std::string> said = nonEmptyLines(shop.errors);
    ASSERT_EQ(said.size(), 1u) << shop.errors;
    EXPECT_EQ(said[0].rfind("settings: the saved game at " + store.string() + " " + c.says, 0), 0u)
        << said[0];
    EXPECT_NE(said[0].find("will not be saved"), std::string::npos) << said[0];
    EXPECT_EQ(shop.output, c.coins);

    EXPECT_TRUE(reliability::keptAside(folder).empty());
    if (c.withSavedGame) {
        EXPECT_EQ(reliability::readBytes(store), before);
    } else {
        EXPECT_FALSE(fs::exists(store));
    }
    chmod(folder.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Reliability, ReadOnlyData, testing::ValuesIn(kReadOnly),
                         [](const testing::TestParamInfo<ReadOnly>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
