// Opening damaged, foreign, unreadable and impossible files, and writes that fail while playing.

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsTestSupport.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoreRecovery.h"
#include "platform/settings/SystemCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using settings::SettingsStore;
using settingstest::RawDb;
using settingstest::readFile;
using settingstest::writeFile;

// Collects a failed check as text, because a gtest failure recorded in a child process would not
// reach the parent's results. It needs a std::string named `failures` in scope, which the body
// returns at its end. A failed check does not stop the body, so the lines after it still run. The
// do/while makes the macro one statement, so it needs its semicolon and fits under an if.
#define CHECK_IN_CHILD(condition)                                                                            \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            failures += std::string(#condition) + " (line " + std::to_string(__LINE__) + ")\n";              \
    } while (false)

// The store together with what was printed while it was being opened. Later output, such as a
// failed write, is not in stderrText. Holding a unique_ptr, it can be moved but not copied, and
// resetting `store` closes the saved game.
struct Opened {
    std::unique_ptr<SettingsStore> store;
    std::string stderrText;
};

// gtest allows one stderr capture at a time, so a test must end its own capture before calling
// this.
Opened openCapturingStderr(const fs::path& path) {
    testing::internal::CaptureStderr();
    auto store = SettingsStore::open(path);
    // A braced list is evaluated from left to right, so the store is moved out first and the
    // capture ends after that. GetCapturedStderr both returns the text and restores standard
    // error.
    return {std::move(store), testing::internal::GetCapturedStderr()};
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. The tests
// therefore also compare the text with the message plus "\n".
size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A healthy store file with enough rows to span several pages.
void writeValidStore(const fs::path& path) {
    // The store is closed when this function returns, which moves its log into the main file and
    // removes the -wal file. The damage cases rely on that: they cut or overwrite the main file
    // alone.
    auto store = SettingsStore::open(path);
    // 300 values of 100 bytes are about 30000 bytes, more than seven pages of 4096. The letter
    // follows the index, so key3 holds 'd' and key7 holds 'h', which later tests compare.
    for (int i = 0; i < 300; ++i)
        store->setString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    // 42.5 is exact in binary, so the tests can compare it with == after it has been stored and
    // read back.
    store->setFloat("Total_Currency", 42.5f);
}

// Finds the main file that was moved aside, and returns an empty path when there is none. A second
// match is reported as a failure without stopping the test, and the later one is returned.
fs::path onlyAsideFile(const fs::path& folder) {
    fs::path found;
    for (const auto& name : settingstest::entries(folder)) {
        // A side file moved aside keeps its suffix at the very end, as in
        // "settings.db.damaged-<time>-wal", so it would match the first condition too. The suffix
        // checks leave the main file alone to count.
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
            EXPECT_TRUE(found.empty()) << "more than one file kept aside";
            found = folder / name;
        }
    }
    return found;
}

// One way to spoil the store's path. `make` gets a path in an empty temporary folder and must
// leave something there; `what` names the case in the failure trace.
struct DamageCase {
    const char* what;
    std::function<void(const fs::path&)> make; // puts the damaged thing at the path
};

std::vector<DamageCase> damageCases() {
    // Builds a maker for a given length. The inner lambda copies `size`, because it is called long
    // after truncatedTo has returned.
    auto truncatedTo = [](long size) {
        return [size](const fs::path& path) {
            writeValidStore(path);
            fs::resize_file(path, static_cast<uintmax_t>(size));
        };
    };
    return {
        {"random bytes (one page)",
         [](const fs::path& p) { writeFile(p, settingstest::randomBytes(4096, 1)); }},
        {"random bytes (short)", [](const fs::path& p) { writeFile(p, settingstest::randomBytes(37, 2)); }},
        {"a text file", [](const fs::path& p) { writeFile(p, "Total_Currency=13\n"); }},
        {"SQLite magic, garbage after",
         [](const fs::path& p) {
             // The explicit length of 16 keeps the zero byte that ends SQLite's header string.
             // Built from the literal alone, the string would stop before that byte and the magic
             // would be one byte short.
             writeFile(p, std::string("SQLite format 3\0", 16) + settingstest::randomBytes(8000, 3));
         }},
        {"truncated to 50 bytes", truncatedTo(50)},
        {"truncated to 100 bytes", truncatedTo(100)},
        {"truncated to 1000 bytes", truncatedTo(1000)},
        {"truncated to one page", truncatedTo(4096)},
        {"truncated to half",
         [](const fs::path& p) {
             // Unlike the short cuts above, half of this file still holds the whole header page
             // and some pages after it. The loss shows only when the file is compared with its
             // header or read further in.
             writeValidStore(p);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"a page overwritten with garbage",
         [](const fs::path& p) {
             writeValidStore(p);
             std::string bytes = readFile(p);
             // The third page, bytes 8192 to 12287, is replaced, so the file must reach beyond it
             // or its length would change. The first page stays whole, so the file still looks
             // like SQLite from its header. The ASSERT leaves this lambda only; the calling test
             // goes on.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             const std::string garbage = settingstest::randomBytes(4096, 4);
             bytes.replace(size_t{2} * 4096, 4096, garbage);
             writeFile(p, bytes);
         }},
        {"another program's database",
         [](const fs::path& p) {
             RawDb raw(p);
             raw.exec(
                 "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'x')");
         }},
        {"another program's database with a prefs table",
         [](const fs::path& p) {
             RawDb raw(p);
             // The table has the expected name but neither the key column nor the type column, so
             // finding a table called prefs is not enough to accept a file.
             raw.exec("CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT, value)");
         }},
        // Our column names with other declared types: SQLite would convert what the store binds.
        {"a prefs table whose type column is TEXT",
         [](const fs::path& p) {
             RawDb raw(p);
             // With TEXT affinity SQLite turns the number 1 into the text '1' on insert, so a type
             // written as an integer would be read back as a string.
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                      "INSERT INTO prefs VALUES('Total_Currency', 1, 77.0)");
         }},
        {"a prefs table whose value column is INTEGER",
         [](const fs::path& p) {
             RawDb raw(p);
             // With INTEGER affinity SQLite stores a real that has no fraction as an integer: the
             // 77.0 inserted here becomes 77, and the stored value no longer shows that it was a
             // float.
             raw.exec(
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER);"
                 "INSERT INTO prefs VALUES('Total_Currency', 1, 77.0)");
         }},
        {"a prefs table whose key column is INTEGER",
         [](const fs::path& p) {
             RawDb raw(p);
             // INTEGER PRIMARY KEY makes the column the rowid, which takes integers alone, so
             // inserting a key such as 'Total_Currency' would fail with a type mismatch.
             raw.exec("CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
         }},
        {"another program's database with our table but its application id",
         [](const fs::path& p) {
             RawDb raw(p);
             // The columns are the right ones here, so the application id is what tells this file
             // from a saved game.
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                      "PRAGMA application_id = 1234");
         }},
        // Our table and id, with a constraint that refuses what the game writes: nothing would save.
        {"our table with a CHECK that refuses values",
         [](const fs::path& p) {
             RawDb raw(p);
             // The row with 77.0 passes the constraint, so the file reads well and looks healthy.
             // A balance of 0 would be refused, and that would first show while playing unless the
             // table's definition is checked on opening.
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                      " value CHECK(value > 0)) WITHOUT ROWID;"
                      "PRAGMA application_id = 1397052500;"
                      "INSERT INTO prefs VALUES('Total_Currency', 1, 77.0)");
         }},
        {"our table whose value may not be NULL",
         [](const fs::path& p) {
             RawDb raw(p);
             // SQLite binds a NaN as NULL, so this table would refuse such a value although the
             // columns' names, types and order all match.
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                      " value NOT NULL) WITHOUT ROWID;"
                      "PRAGMA application_id = 1397052500;");
         }},
        {"our table and more",
         [](const fs::path& p) {
             writeValidStore(p);
             RawDb raw(p);
             // Starts from a real saved game, so the extra table is the one difference, and it is
             // enough for the file to be treated as not ours.
             raw.exec("CREATE TABLE extra(x)");
         }},
        {"a directory",
         [](const fs::path& p) {
             // The folder is not empty, so it could not be removed with a plain rmdir; it has to
             // be renamed with its content.
             fs::create_directory(p);
             writeFile(p / "inside.txt", "x");
         }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
}

// Runs the whole path for each kind of damage: the thing is made, opened, found again under its
// aside name, and a new store in its place is written, closed and reopened. The temporary folder
// is new for each case, so one aside file at most is expected in it.
TEST(OpenDamaged, EveryCaseIsKeptAsideAndAFreshStoreIsUsed) {
    for (const DamageCase& damage : damageCases()) {
        SCOPED_TRACE(damage.what);
        testsupport::TempDir dir;
        const fs::path path = dir.path() / "settings.db";
        damage.make(path);
        // Taken before opening, since the path holds a different file afterwards. A directory has
        // no bytes to compare, and opening the pipe for reading would block because nobody writes
        // to it.
        const bool wasRegularFile = fs::is_regular_file(path);
        const std::string original = wasRegularFile ? readFile(path) : std::string();

        Opened opened = openCapturingStderr(path);
        ASSERT_NE(opened.store, nullptr);
        const std::string& message = opened.store->recoveryMessage();
        // Equality, not a search: a second message, or a line printed by another layer, would fail
        // here too.
        EXPECT_EQ(opened.stderrText, message + "\n") << "exactly the one line";
        EXPECT_EQ(lineCount(opened.stderrText), 1u);
        EXPECT_NE(message.find("settings: the saved game at " + path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("starting from defaults"), std::string::npos) << message;

        const fs::path aside = onlyAsideFile(dir.path());
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
        if (wasRegularFile) {
            // The main file is kept as it was (SQLite never wrote to it).
            EXPECT_TRUE(readFile(aside) == original);
        }

        // A fresh file store in its place, with defaults, that saves.
        EXPECT_NE(dynamic_cast<settings::SqliteSettingsStore*>(opened.store.get()), nullptr);
        // Several cases did hold a Total_Currency, 42.5 or 77.0. None of it may leak into the
        // fresh store, even where the damaged file could still be read in part.
        EXPECT_FALSE(opened.store->hasKey("Total_Currency"));
        opened.store->setFloat("Total_Currency", 13.0f);
        // Closing comes before reopening, so the second open reads what was really saved. Its
        // empty message also shows that a store made after a recovery passes the checks that the
        // damaged file failed.
        opened.store.reset();
        Opened again = openCapturingStderr(path);
        EXPECT_EQ(again.store->recoveryMessage(), "");
        EXPECT_EQ(again.stderrText, "");
        EXPECT_EQ(again.store->getFloat("Total_Currency"), 13.0f);
    }
}

// SQLite treats a file of zero bytes as a database without tables, so there is nothing worth
// keeping aside and nothing to report.
TEST(OpenDamaged, AnEmptyFileIsAFreshStore) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    writeFile(path, "");
    Opened opened = openCapturingStderr(path);
    EXPECT_EQ(opened.store->recoveryMessage(), "");
    EXPECT_EQ(opened.stderrText, "");
    EXPECT_NE(dynamic_cast<settings::SqliteSettingsStore*>(opened.store.get()), nullptr);
    opened.store->setInt("registrations", 2);
    // The store is still open, so its side files may be listed as well. The check relies on the
    // main file being the first entry.
    EXPECT_EQ(settingstest::entries(dir.path()).front(), "settings.db");
    EXPECT_TRUE(onlyAsideFile(dir.path()).empty());
}

TEST(OpenDamaged, AGarbageLogNextToAHealthyFileIsIgnored) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    writeValidStore(path);
    // SQLite checks the log's header with a magic number and a checksum. Random bytes fail both,
    // so the log counts as empty and the main file is used as it is. A log with a valid header
    // from another database is a different case, tested further down.
    writeFile(path.string() + "-wal", settingstest::randomBytes(5000, 9));
    writeFile(path.string() + "-shm", settingstest::randomBytes(32768, 10));
    Opened opened = openCapturingStderr(path);
    EXPECT_EQ(opened.store->recoveryMessage(), "");
    EXPECT_EQ(opened.store->getFloat("Total_Currency"), 42.5f);
    EXPECT_EQ(opened.store->getString("key3"), std::string(100, 'd'));
}

TEST(OpenDamaged, TheReportStaysOneLineWhenThePathHasANewline) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "two\nlines" / "settings.db";
    fs::create_directories(path.parent_path());
    writeFile(path, "not a database, at all");
    Opened opened = openCapturingStderr(path);
    EXPECT_EQ(lineCount(opened.stderrText), 1u) << opened.stderrText;
    EXPECT_EQ(opened.stderrText, opened.store->recoveryMessage() + "\n");
    // The newline in the folder's name is shown as '?' in the message. On disk the folder keeps
    // its real name, and the aside file is looked for under that name.
    EXPECT_NE(opened.store->recoveryMessage().find("two?lines"), std::string::npos);
    EXPECT_FALSE(onlyAsideFile(path.parent_path()).empty());
}

// SQLite finds a log by adding "-wal" to the database's name. The side files therefore have to get
// the same new stem as the main file, or the kept copy would lose the writes still in its log.
TEST(OpenDamaged, SideFilesGoAsideWithTheFile) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    writeFile(path, settingstest::randomBytes(4096, 5));
    const std::string wal = settingstest::randomBytes(3000, 6);
    const std::string shm = settingstest::randomBytes(32768, 7);
    writeFile(path.string() + "-wal", wal);
    writeFile(path.string() + "-shm", shm);
    Opened opened = openCapturingStderr(path);
    const fs::path aside = onlyAsideFile(dir.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(readFile(aside.string() + "-wal") == wal) << "the -wal file is kept as it was";
    EXPECT_TRUE(fs::exists(aside.string() + "-shm")) << "the -shm file (only an index) goes along";
    EXPECT_EQ(opened.store->getFloat("x", 1.0f), 1.0f);
}

TEST(OpenDamaged, TheAsideNameIsTimestampedAndGetsACounterWhenTaken) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    // Take the names of this second and the next few, so that the counter must be used.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    // Three names cover a clock that moves on between here and moveAside. If now is second 10,
    // seconds 10, 11 and 12 are taken, so a call in any of them meets an existing file.
    for (int ahead = 0; ahead < 3; ++ahead) {
        const std::time_t when = now + ahead;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        // The stamp must have the same layout and local time zone as the one moveAside makes;
        // otherwise nothing would clash and the counter would go untested.
        taken.push_back(path.string() + ".damaged-" + stamp);
        writeFile(taken.back(), "older");
    }
    writeFile(path, "damaged");
    std::string error;
    const auto aside = settings::moveAside(path, error);
    ASSERT_TRUE(aside.has_value()) << error;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readFile(*aside), "damaged");
    EXPECT_TRUE(std::find(taken.begin(), taken.end(), aside->string()) == taken.end());
    const std::string name = aside->string();
    // The plain name counts as the first, so the first counter used is 2:
    // "settings.db.damaged-<time>-2".
    EXPECT_EQ(name.substr(name.size() - 2), "-2") << name;
    // A rename on POSIX replaces an existing target without a word, so an earlier kept file would
    // be lost if the name were not checked first.
    for (const auto& older : taken)
        EXPECT_EQ(readFile(older), "older");
}

// What must hold when no file can be used: a memory store, one line on stderr that equals the
// message, and values that can be set and read. It leaves Total_Currency at 13, whatever the
// caller had set. The ASSERT leaves this helper only, so the caller continues after it.
void expectPlaysFromMemory(const Opened& opened) {
    ASSERT_NE(opened.store, nullptr);
    EXPECT_NE(dynamic_cast<settings::MemorySettingsStore*>(opened.store.get()), nullptr);
    EXPECT_FALSE(opened.store->recoveryMessage().empty());
    EXPECT_EQ(opened.stderrText, opened.store->recoveryMessage() + "\n");
    EXPECT_EQ(opened.store->recoveryMessage().rfind("settings: ", 0), 0u);
    opened.store->setFloat("Total_Currency", 13.0f);
    opened.store->flush();
    EXPECT_EQ(opened.store->getFloat("Total_Currency"), 13.0f);
}

// ---- a readable saved game beside a damaged part: its values are kept ----------------------------------

// The -wal file of another database, with its frames not yet checkpointed.
std::string foreignLog(const fs::path& folder) {
    const fs::path other = folder / "other.db";
    RawDb raw(other);
    // Automatic checkpoints are turned off so that the table and its row stay in the log's frames.
    raw.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
             "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('Ana', '555')");
    // The log must be read while `raw` is still open: closing the last connection would checkpoint
    // the frames and delete the -wal file. The string is built before `raw` is destroyed.
    return readFile(other.string() + "-wal");
}

// Damage to a side file of a healthy store. `make` gets the path of the main file and adds the
// suffix itself; `says` is a phrase that the report has to contain.
struct LogDamage {
    const char* what;
    std::function<void(const fs::path& store)> make;
    const char* says;
};

const LogDamage kLogDamages[] = {
    {"the -wal file is a directory", [](const fs::path& p) { fs::create_directory(p.string() + "-wal"); },
     "not a regular file"},
    {"the -shm file is a directory", [](const fs::path& p) { fs::create_directory(p.string() + "-shm"); },
     "not a regular file"},
    {"the -wal file is a link out of the folder",
     [](const fs::path& p) {
         // The target does not exist, and it lies one level above the store's folder. Following
         // the link would create or read a file out there, so a link in place of the log is
         // refused as such.
         fs::create_symlink(p.parent_path().parent_path() / "elsewhere", p.string() + "-wal");
     },
     "not a regular file"},
    {"the -wal file of another database",
     [](const fs::path& p) {
         // The other database is made one level up, so that its own files do not appear in the
         // folder under test. This log has correct checksums, and a -wal file does not name the
         // database it belongs to, so SQLite would lay these foreign pages over the saved game.
         const std::string log = foreignLog(p.parent_path() / "..");
         ASSERT_FALSE(log.empty());
         writeFile(p.string() + "-wal", log);
     },
     "belongs to another program"},
};

TEST(OpenReadable, ADamagedLogAloneIsKeptAsideAndTheSaveIsUsed) {
    for (const LogDamage& damage : kLogDamages) {
        SCOPED_TRACE(damage.what);
        testsupport::TempDir dir;
        // The store lies one folder down because two of the cases put things in the folder above
        // it.
        const fs::path folder = dir.path() / "game";
        const fs::path path = folder / "settings.db";
        fs::create_directory(folder);
        writeValidStore(path);
        const std::string main = readFile(path);
        damage.make(path);

        Opened opened = openCapturingStderr(path);
        ASSERT_NE(dynamic_cast<settings::SqliteSettingsStore*>(opened.store.get()), nullptr);
        EXPECT_EQ(opened.stderrText, opened.store->recoveryMessage() + "\n");
        EXPECT_EQ(opened.store->recoveryMessage().rfind(
                      "settings: the log beside the saved game at " + path.string(), 0),
                  0u)
            << opened.store->recoveryMessage();
        EXPECT_NE(opened.store->recoveryMessage().find(damage.says), std::string::npos)
            << opened.store->recoveryMessage();
        // These values come from the main file, which was complete before the log was spoiled, so
        // setting the log aside loses none of them.
        EXPECT_EQ(opened.store->getFloat("Total_Currency"), 42.5f);
        EXPECT_EQ(opened.store->getString("key7"), std::string(100, 'h'));
        EXPECT_TRUE(onlyAsideFile(folder).empty()) << "the main file stays where it is";
        bool logAside = false;
        // onlyAsideFile skips names with a side suffix and found nothing just above, so a
        // ".damaged-" name found here belongs to a side file.
        for (const auto& name : settingstest::entries(folder))
            logAside = logAside || name.find(".damaged-") != std::string::npos;
        EXPECT_TRUE(logAside);

        // A new value and a silent second open show that the damaged log is out of the way for
        // good, and that the store can make a log of its own under that name.
        opened.store->setFloat("Total_Currency", 43.0f);
        opened.store.reset();
        Opened again = openCapturingStderr(path);
        EXPECT_EQ(again.stderrText, "");
        EXPECT_EQ(again.store->getFloat("Total_Currency"), 43.0f);
    }
}

// A full disk: SQLite cannot make the -shm file it needs, but the main file can still be read.
TEST(OpenReadable, OnAFullDiskTheSaveIsPlayedFromMemory) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    writeValidStore(path);
    const std::string before = readFile(path);
    bool skipped = false;
    // The body returns its failures as text for the parent to check. Its own string has the same
    // name as the outer one because CHECK_IN_CHILD appends to `failures`.
    const std::string failures = settingstest::runOnAFullDisk(
        [&] {
            // (Standard error cannot be captured here: gtest captures it into a file.)
            std::string failures;
            auto store = SettingsStore::open(path);
            CHECK_IN_CHILD(dynamic_cast<settings::MemorySettingsStore*>(store.get()) != nullptr);
            CHECK_IN_CHILD(store->recoveryMessage().find("cannot be written") != std::string::npos);
            CHECK_IN_CHILD(store->getFloat("Total_Currency") == 42.5f);
            CHECK_IN_CHILD(store->getString("key3") == std::string(100, 'd'));
            return failures;
        },
        skipped);
    // Comes before the checks: when the limit could not be set, an empty result says nothing.
    if (skipped) GTEST_SKIP() << "cannot limit the file size";
    EXPECT_EQ(failures, "");
    // Playing from memory must leave the file byte for byte as it was, so the saved game is still
    // there once the disk has space.
    EXPECT_TRUE(readFile(path) == before);
    EXPECT_TRUE(onlyAsideFile(dir.path()).empty());
}

// ---- where the file may be -------------------------------------------------------------------------------

struct Placement {
    const char* what;
    // Makes the store's path in `folder`; `outside` is a folder beside it.
    std::function<void(const fs::path& path, const fs::path& outside)> make;
    bool used; // false: refused, played from memory on defaults
};

const Placement kPlacements[] = {
    {"a dangling link out of the folder",
     [](const fs::path& p, const fs::path& outside) { fs::create_symlink(outside / "planted.db", p); },
     false},
    {"a dangling relative link out of the folder",
     [](const fs::path& p, const fs::path&) { fs::create_symlink("../outside/planted.db", p); }, false},
    {"a link to a saved game out of the folder",
     [](const fs::path& p, const fs::path& outside) {
         writeValidStore(outside / "planted.db");
         fs::create_symlink(outside / "planted.db", p);
     },
     false},
    {"a link through a linked folder out of the folder",
     [](const fs::path& p, const fs::path& outside) {
         // The text of the link, "sub/planted.db", stays inside the folder; it leads out only
         // because `sub` is itself a link. Comparing the target's text would miss this, so the
         // links have to be resolved.
         fs::create_directory_symlink(outside, p.parent_path() / "sub");
         fs::create_symlink("sub/planted.db", p);
     },
     false},
    {"a link to a file inside the folder",
     [](const fs::path& p, const fs::path&) {
         // The target does not exist yet and is created through the link. A link is thus accepted
         // or refused by where it leads, not for being a link or for dangling.
         fs::create_directory(p.parent_path() / "saves");
         fs::create_symlink("saves/real.db", p);
     },
     true},
};

TEST(OpenPlaced, ALinkOutOfTheFolderIsRefused) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.what);
        testsupport::TempDir dir;
        const fs::path folder = dir.path() / "game";
        const fs::path outside = dir.path() / "outside";
        fs::create_directory(folder);
        fs::create_directory(outside);
        const fs::path path = folder / "settings.db";
        placement.make(path, outside);
        // Names alone are compared later. That is enough to show a new planted.db, or a -wal or
        // -shm file left beside the one that one case puts there.
        const std::vector<std::string> outsideBefore = settingstest::entries(outside);

        Opened opened = openCapturingStderr(path);
        opened.store->setFloat("Total_Currency", 7.0f);
        opened.store->flush();
        if (placement.used) {
            EXPECT_NE(dynamic_cast<settings::SqliteSettingsStore*>(opened.store.get()), nullptr);
            EXPECT_EQ(opened.stderrText, "");
            opened.store.reset();
            EXPECT_EQ(SettingsStore::open(path)->getFloat("Total_Currency"), 7.0f);
        } else {
            // Replaces the 7 set above with 13 and checks that value, so nothing after this may
            // expect 7.
            expectPlaysFromMemory(opened);
            EXPECT_NE(opened.store->recoveryMessage().find("leads outside its folder"), std::string::npos)
                << opened.store->recoveryMessage();
            opened.store.reset();
            EXPECT_EQ(settingstest::entries(outside), outsideBefore)
                << "nothing is made or changed out there";
            EXPECT_TRUE(fs::is_symlink(path)) << "the link is left as it was";
        }
    }
}

TEST(OpenPlaced, AFolderLongerThanSqliteNamesHoldsTheStore) {
    testsupport::TempDir dir;
    fs::path folder = dir.path();
    // Eight names of 200 bytes with their separators add 8 * 201 = 1608 bytes. Each name stays
    // below the usual limit of 255 bytes, and the whole path below PATH_MAX, so ordinary file
    // calls still work here.
    for (int level = 0; level < 8; ++level)
        folder /= std::string(200, static_cast<char>('a' + level));
    fs::create_directories(folder);
    const fs::path path = folder / "settings.db";
    ASSERT_GT(path.string().size(), 1600u);

    Opened opened = openCapturingStderr(path);
    ASSERT_NE(dynamic_cast<settings::SqliteSettingsStore*>(opened.store.get()), nullptr) << opened.stderrText;
    EXPECT_EQ(opened.stderrText, "");
    opened.store->setFloat("Total_Currency", 42.5f);
    opened.store->setString("nameplayer", "Ana");
    opened.store->flush();
    // The log must appear beside the main file under its full path, not in some other place that a
    // shortened name might lead to.
    EXPECT_TRUE(fs::exists(path.string() + "-wal"));
    opened.store.reset();
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_FALSE(fs::exists(path.string() + "-wal")) << "closed and checkpointed as anywhere else";

    // Damaged there, it is kept aside there too.
    writeFile(path, "not a database");
    Opened damaged = openCapturingStderr(path);
    EXPECT_NE(dynamic_cast<settings::SqliteSettingsStore*>(damaged.store.get()), nullptr);
    EXPECT_FALSE(onlyAsideFile(folder).empty());
    damaged.store->setInt("registrations", 2);
    damaged.store.reset();
    EXPECT_EQ(SettingsStore::open(path)->getInt("registrations"), 2);
}

// A folder whose path is exactly `length` bytes long, made under `base`.
fs::path folderOfLength(const fs::path& base, size_t length) {
    // `base` must be at least two bytes shorter than `length`, to leave room for a separator and a
    // name. A base that is already long enough is returned as it is.
    fs::path folder = base;
    while (folder.string().size() < length) {
        const size_t left = length - folder.string().size() - 1; // the separator
        folder /= std::string(std::min<size_t>(left, 200), 'f');
        // With a base of 20 bytes and a length of 222, `left` is 201 and the name gets 200, which
        // makes 221. The one byte missing would hold just a separator, so the name is made one
        // letter longer instead and the path ends at 222.
        if (length - folder.string().size() == 1) folder = folder.string() + "g"; // no empty last name
    }
    fs::create_directories(folder);
    return folder;
}

// Up to the longest folder the system opens (PATH_MAX less one), although the store's full path is
// then too long for any call that takes a path.
TEST(OpenPlaced, AFolderAsLongAsTheSystemAllowsHoldsTheStore) {
    // PATH_MAX is 4096 with the closing zero, so a path may have 4095 bytes. "/settings.sqlite"
    // adds 16: a folder of 4080 gives 4096, one too many, while a folder of 4095 still fits by
    // itself and leaves no room for a file name.
    for (const size_t length : {size_t{4080}, size_t{4095}}) {
        SCOPED_TRACE(length);
        testsupport::TempDir dir;
        const fs::path folder = folderOfLength(dir.path(), length);
        ASSERT_EQ(folder.string().size(), length);
        ASSERT_TRUE(fs::is_directory(folder));
        const fs::path path = folder / "settings.sqlite";

        Opened opened = openCapturingStderr(path);
        ASSERT_NE(dynamic_cast<settings::SqliteSettingsStore*>(opened.store.get()), nullptr)
            << opened.stderrText;
        EXPECT_EQ(opened.stderrText, "");
        opened.store->setFloat("Total_Currency", 42.5f);
        opened.store.reset();
        // After closing, the main file alone is left: no log and no helper file or link that
        // opening at this length might have needed.
        EXPECT_EQ(settingstest::entries(folder), std::vector<std::string>{"settings.sqlite"});
        Opened again = openCapturingStderr(path);
        EXPECT_EQ(again.stderrText, "");
        EXPECT_EQ(again.store->getFloat("Total_Currency"), 42.5f);
        again.store.reset();

        // Damaged there, it is kept aside there, and the line names it by its path.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // On Linux this short path leads to the open folder, so the test can reach files whose
        // full path is too long. It works while `fd` stays open.
        const fs::path reachable = "/proc/self/fd/" + std::to_string(fd);
        writeFile(reachable / "settings.sqlite", "not a database");
        Opened damaged = openCapturingStderr(path);
        EXPECT_NE(dynamic_cast<settings::SqliteSettingsStore*>(damaged.store.get()), nullptr);
        EXPECT_EQ(lineCount(damaged.stderrText), 1u) << damaged.stderrText;
        const fs::path aside = onlyAsideFile(folder);
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(damaged.stderrText.find("kept aside as " + aside.string() + ";"), std::string::npos)
            << damaged.stderrText;
        // `aside` is the full path, which is what the message must show but is too long to open.
        // Its last name is therefore read through the short path.
        EXPECT_EQ(readFile(reachable / aside.filename()), "not a database");
        damaged.store->setInt("registrations", 2);
        damaged.store.reset();

        // A link to another name in the same folder is followed there.
        fs::rename(reachable / "settings.sqlite", reachable / "real.sqlite");
        // The link's target is a bare name, which is resolved in the link's own folder, so no long
        // path is needed to follow it.
        ASSERT_EQ(::symlinkat("real.sqlite", fd, "settings.sqlite"), 0);
        ::close(fd);
        Opened linked = openCapturingStderr(path);
        EXPECT_EQ(linked.stderrText, "");
        // The 2 was saved under the old name, so reading it shows that the link led to real.sqlite
        // and that no new store was made.
        EXPECT_EQ(linked.store->getInt("registrations"), 2);
    }
}

TEST(OpenImpossible, AFolderLongerThanTheSystemAllowsIsSaidInOneLine) {
    testsupport::TempDir dir;
    // The first 4090 bytes can be created. The last name adds 21 with its separator, which makes
    // 4111, so creating the folder itself fails, before any database is opened.
    const fs::path folder = folderOfLength(dir.path(), 4090) / "longer-than-path-max";
    Opened opened = openCapturingStderr(folder / "settings.sqlite");
    expectPlaysFromMemory(opened);
    EXPECT_EQ(opened.stderrText.rfind("settings: cannot create the folder " + folder.string(), 0), 0u)
        << opened.stderrText;
}

// ---- nothing can be created: the game plays from memory -------------------------------------------------

TEST(OpenImpossible, FolderUnderAFileThatIsNotAFolder) {
    // /dev/null is not a folder, and that stops root as well, so this needs no change of user.
    expectPlaysFromMemory(openCapturingStderr("/dev/null/supermarket/settings.db"));
    testsupport::TempDir dir;
    writeFile(dir.path() / "plain-file", "x");
    expectPlaysFromMemory(openCapturingStderr(dir.path() / "plain-file" / "settings.db"));
}

TEST(OpenImpossible, EmptyPath) {
    // SQLite takes an empty name for a temporary database that is gone once closed, so opening one
    // would succeed and save nothing. The path has to be refused and reported instead.
    expectPlaysFromMemory(openCapturingStderr(""));
}

TEST(OpenImpossible, LockedByAnotherProcessIsLeftAlone) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    writeValidStore(path);
    RawDb other(path);
    // An exclusive lock in rollback mode keeps even readers out.
    ASSERT_EQ(other.exec("PRAGMA journal_mode = DELETE; PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"),
              SQLITE_OK)
        << sqlite3_errmsg(other.get());
    Opened opened = openCapturingStderr(path);
    expectPlaysFromMemory(opened);
    EXPECT_NE(opened.store->recoveryMessage().find("in use"), std::string::npos)
        << opened.store->recoveryMessage();
    EXPECT_TRUE(onlyAsideFile(dir.path()).empty()) << "a locked file is not damaged";
    other.exec("COMMIT");
}

// chmod does not stop root, so these run as the user nobody in a child process when the tests run as root.
class Unprivileged : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        fs::permissions(dir_.path(), fs::perms::all); // nobody may enter the folder
        // The tests change the permissions of this inner folder and leave the temporary folder
        // around it open to all.
        folder_ = dir_.path() / "game";
        fs::create_directory(folder_);
        fs::permissions(folder_, fs::perms::all);
    }
    // The body's result comes back as its returned text, which is empty when all went well. The
    // skip leaves this function only, so checks that a test makes after run() are still carried
    // out.
    void run(const std::function<std::string()>& body) {
        bool skipped = false;
        const std::string failures = settingstest::runUnprivileged(body, skipped);
        if (skipped) GTEST_SKIP() << "could not switch to the user nobody";
        EXPECT_EQ(failures, "");
    }
    testsupport::TempDir dir_;
    fs::path folder_;
};

TEST_F(Unprivileged, ReadOnlyFolderWithoutFile) {
    // Mode 0755: nobody may list and enter the folder but may not create a file in it.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    const fs::path path = folder_ / "settings.db";
    run([&] {
        std::string failures;
        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(path);
        const std::string text = testing::internal::GetCapturedStderr();
        CHECK_IN_CHILD(dynamic_cast<settings::MemorySettingsStore*>(store.get()) != nullptr);
        CHECK_IN_CHILD(!store->recoveryMessage().empty());
        CHECK_IN_CHILD(text == store->recoveryMessage() + "\n");
        store->setInt("registrations", 2);
        CHECK_IN_CHILD(store->getInt("registrations") == 2);
        // The value set above must not have made a file; it lives in the memory store and ends
        // with it.
        CHECK_IN_CHILD(!fs::exists(path));
        return failures;
    });
}

TEST_F(Unprivileged, UnreadableFileIsKeptAside) {
    const fs::path path = folder_ / "settings.db";
    writeValidStore(path);
    // With no permissions the file cannot be opened, but renaming it depends on the folder, which
    // is open to all. That is why it can be moved aside and replaced by a file store.
    fs::permissions(path, fs::perms::none);
    run([&] {
        std::string failures;
        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(path);
        const std::string text = testing::internal::GetCapturedStderr();
        CHECK_IN_CHILD(dynamic_cast<settings::SqliteSettingsStore*>(store.get()) != nullptr);
        CHECK_IN_CHILD(store->recoveryMessage().find("cannot be read") != std::string::npos);
        CHECK_IN_CHILD(text == store->recoveryMessage() + "\n");
        CHECK_IN_CHILD(!onlyAsideFile(folder_).empty());
        store->setInt("registrations", 2);
        store.reset();
        CHECK_IN_CHILD(SettingsStore::open(path)->getInt("registrations") == 2);
        return failures;
    });
}

TEST_F(Unprivileged, ReadOnlyFileIsReadButNotChanged) {
    const fs::path path = folder_ / "settings.db";
    writeValidStore(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readFile(path);
    run([&] {
        std::string failures;
        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(path);
        const std::string text = testing::internal::GetCapturedStderr();
        CHECK_IN_CHILD(dynamic_cast<settings::MemorySettingsStore*>(store.get()) != nullptr);
        CHECK_IN_CHILD(store->recoveryMessage().find("cannot be written") != std::string::npos);
        CHECK_IN_CHILD(text == store->recoveryMessage() + "\n");
        // The values on disk are loaded into the memory store, so the player goes on with the
        // saved balance and not with defaults. The 1.0 set next changes the copy in memory.
        CHECK_IN_CHILD(store->getFloat("Total_Currency") == 42.5f);
        store->setFloat("Total_Currency", 1.0f);
        CHECK_IN_CHILD(store->getFloat("Total_Currency") == 1.0f);
        // The folder would allow a rename here, as it did for the unreadable file. A file that can
        // be read is not damaged, so it stays where it is.
        CHECK_IN_CHILD(onlyAsideFile(folder_).empty());
        return failures;
    });
    EXPECT_EQ(readFile(path), before);
}

TEST_F(Unprivileged, ReadOnlyFolderWithAFileIsReadButNotChanged) {
    const fs::path path = folder_ / "settings.db";
    writeValidStore(path);
    // The file is 0644 and the folder 0755, so nobody can read the file but can neither write it
    // nor create the -wal and -shm files that a WAL database needs beside it.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    run([&] {
        std::string failures;
        testing::internal::CaptureStderr();
        auto store = SettingsStore::open(path);
        const std::string text = testing::internal::GetCapturedStderr();
        CHECK_IN_CHILD(dynamic_cast<settings::MemorySettingsStore*>(store.get()) != nullptr);
        CHECK_IN_CHILD(lineCount(text) == 1);
        CHECK_IN_CHILD(store->getFloat("Total_Currency") == 42.5f);
        return failures;
    });
}

// ---- writes that fail while playing ---------------------------------------------------------------------

class FailingWrites : public testing::Test {
protected:
    void SetUp() override {
        store_ = SettingsStore::open(path());
        sqlite_ = dynamic_cast<settings::SqliteSettingsStore*>(store_.get());
        // A failed ASSERT in SetUp makes gtest skip the test's body, so the tests may use sqlite_
        // without checking it.
        ASSERT_NE(sqlite_, nullptr);
        store_->setFloat("Total_Currency", 13.0f);
    }
    fs::path path() const { return dir_.path() / "settings.db"; }
    // Declared before store_, so it is destroyed after it: the store closes its files while their
    // folder still exists.
    testsupport::TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
    // Points into store_ and does not own it. After store_.reset() it must not be used.
    settings::SqliteSettingsStore* sqlite_ = nullptr;
};

TEST_F(FailingWrites, DiskFullKeepsValuesInMemoryAndReportsOnce) {
    RawDb probe(path());
    const std::string pages = probe.scalar("PRAGMA page_count");
    // The limit belongs to a connection, so it is set on the store's own. With the limit at the
    // present size, a write that needs one more page fails as on a full disk.
    ASSERT_EQ(sqlite3_exec(sqlite_->connection(), ("PRAGMA max_page_count = " + pages).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    testing::internal::CaptureStderr();
    // 200000 bytes need about 49 pages of 4096, so neither string can fit into space left in the
    // existing pages.
    const std::string big(200000, 'x');
    store_->setString("nameplayer", big);
    store_->setString("storename", big + "y");
    store_->setInt("registrations", 2);
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(text), 1u) << text;
    EXPECT_NE(text.find("could not save"), std::string::npos) << text;
    // Autocommit is 1 outside a transaction. One left open by the failed write would hold its lock
    // and draw the later writes into it.
    EXPECT_EQ(sqlite3_get_autocommit(sqlite_->connection()), 1) << "no transaction left open";
    EXPECT_TRUE(sqlite_->hasUnsavedValues());
    // Reads must join both places: the big strings are kept in memory, while Total_Currency was
    // saved before the limit was set.
    EXPECT_EQ(store_->getString("nameplayer"), big);
    EXPECT_EQ(store_->getString("storename"), big + "y");
    EXPECT_TRUE(store_->hasKey("nameplayer"));
    EXPECT_EQ(store_->getInt("registrations"), 2);
    EXPECT_EQ(store_->getFloat("Total_Currency"), 13.0f);

    // Space again: flush writes what was kept in memory.
    sqlite3_exec(sqlite_->connection(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr);
    store_->flush();
    EXPECT_FALSE(sqlite_->hasUnsavedValues());
    store_.reset();
    auto reopened = SettingsStore::open(path());
    EXPECT_EQ(reopened->getString("nameplayer"), big);
    EXPECT_EQ(reopened->getString("storename"), big + "y");
    EXPECT_EQ(reopened->getInt("registrations"), 2);
}

// Another program in a write transaction (`BEGIN EXCLUSIVE` in the sqlite3 shell, say): no call may
// wait for it, whatever the game does meanwhile; what it blocks is kept and saved once it is free.
TEST_F(FailingWrites, AWriteLockHeldElsewhereNeverMakesACallWait) {
    RawDb other(path());
    // In WAL mode this lock stops writers and lets readers through, so the store's reads go on
    // working while its writes are refused as busy.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK) << sqlite3_errmsg(other.get());
    systemcalls::watchThisThread();
    testing::internal::CaptureStderr();
    for (int press = 0; press < 5; ++press) {
        // The same key gets 1, 2, 3, 4 and 5 while it is blocked. The last one has to win, both
        // when read now and when saved later.
        store_->setFloat("SodaPriceValue", 1.0f + static_cast<float>(press));
        store_->flush();
    }
    store_->setString("nameplayer", "Ana");
    store_->setFloat("Total_Currency", 11.0f);
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(systemcalls::sleepsOnWatchedThread(), 0) << "SQLite's busy wait sleeps";
    // Seven writes and five flushes are blocked, and the player is told once.
    EXPECT_EQ(lineCount(text), 1u) << text;
    EXPECT_NE(text.find("is busy"), std::string::npos) << text;
    EXPECT_TRUE(sqlite_->hasUnsavedValues());
    EXPECT_EQ(store_->getFloat("SodaPriceValue"), 5.0f);
    EXPECT_EQ(store_->getString("nameplayer"), "Ana");
    EXPECT_EQ(store_->getFloat("Total_Currency"), 11.0f);

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    store_->flush();
    EXPECT_FALSE(sqlite_->hasUnsavedValues());
    // Read through the other connection, so the value is committed in the database and not merely
    // held by the store. SQLite writes the real number 5 as "5.0".
    EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = 'SodaPriceValue'"), "5.0");
    EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = 'nameplayer'"), "Ana");
}

// Closing is no frame: there the store waits a moment for the lock to go, so that a quit right after
// the other program let go still saves.
TEST_F(FailingWrites, ClosingWaitsForALockThatGoesSoon) {
    RawDb other(path());
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    testing::internal::CaptureStderr();
    store_->setFloat("Total_Currency", 11.0f);
    store_->flush();
    testing::internal::GetCapturedStderr();
    // The lock goes about 50 ms later, while the main thread is busy closing the store. `other` is
    // left to this thread until the join, so the connection is not used by two threads at once.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        other.exec("COMMIT");
    });
    store_.reset();
    release.join();
    // 13 was saved in SetUp and 11 was blocked, so a close that did not wait would leave 13 here.
    EXPECT_EQ(SettingsStore::open(path())->getFloat("Total_Currency"), 11.0f);
}

TEST_F(FailingWrites, AWriteAfterAFailureReplacesTheKeptValue) {
    // query_only makes writes on this connection fail while reads still work, so a failure can be
    // switched on and off at will.
    sqlite3_exec(sqlite_->connection(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    testing::internal::CaptureStderr();
    store_->setInt("pro", 1);
    store_->setString("pro", "sodacanbox");
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1u);
    EXPECT_EQ(store_->getString("pro"), "sodacanbox");
    // The kept string has replaced the kept integer as a whole. Asking for an integer finds a
    // value of another type and returns the default, -1.
    EXPECT_EQ(store_->getInt("pro", -1), -1);
    sqlite3_exec(sqlite_->connection(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    store_->setString("pro", "sodacanbox_change"); // succeeds and drops the kept value
    EXPECT_FALSE(sqlite_->hasUnsavedValues());
    // An old kept value left behind would hide the newer one on reading, or overwrite it at the
    // next flush.
    EXPECT_EQ(store_->getString("pro"), "sodacanbox_change");
}

TEST_F(FailingWrites, FileRemovedWhilePlaying) {
    // On POSIX a removed file lives on for those who have it open, so SQLite could go on writing
    // without an error into a file that has no name any more. The store has to notice that the
    // name is gone.
    fs::remove(path());
    testing::internal::CaptureStderr();
    store_->setInt("Order_products", 1);
    store_->setInt("Order_products", 2);
    store_->flush();
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(text), 1u) << text;
    EXPECT_NE(text.find("removed"), std::string::npos) << text;
    EXPECT_EQ(store_->getInt("Order_products"), 2);
    EXPECT_EQ(store_->getFloat("Total_Currency"), 13.0f);
    store_.reset();
    // Whatever was left next to the old name, the next start works.
    testing::internal::CaptureStderr();
    // Leftover side files may or may not cause a report here, so the text is caught and dropped;
    // what counts is that a usable store comes back.
    auto next = SettingsStore::open(path());
    testing::internal::GetCapturedStderr();
    ASSERT_NE(next, nullptr);
    next->setInt("x", 1);
    EXPECT_EQ(next->getInt("x"), 1);
}

TEST_F(FailingWrites, TableDroppedByAnotherProgram) {
    {
        // The scope closes this connection before the store is used again, so what follows is
        // caused by the missing table and not by a lock.
        RawDb other(path());
        ASSERT_EQ(other.exec("DROP TABLE prefs"), SQLITE_OK);
    }
    testing::internal::CaptureStderr();
    // The 13 saved in SetUp went with the table, so the read falls back to the default given here.
    EXPECT_EQ(store_->getFloat("Total_Currency", 1.0f), 1.0f);
    store_->setFloat("Total_Currency", 2.0f);
    // With no table to write to, the value is kept in memory, and both the read and hasKey find it
    // there.
    EXPECT_EQ(store_->getFloat("Total_Currency"), 2.0f);
    EXPECT_TRUE(store_->hasKey("Total_Currency"));
    store_->flush();
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_LE(lineCount(text), 2u) << "one read problem, one write problem at most: " << text;
}

} // namespace
