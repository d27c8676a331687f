/*
 * Turns a path into a store the game can use, whatever state the file there is in. openStore
 * locates the file, clears unusable side files, checks the main file and lets SQLite open it; a
 * failure then travels as an Outcome whose Problem picks the fallback. The fallbacks go from least
 * to most drastic: set the log aside and retry, move the whole database aside and start fresh, or
 * play from memory with the values that can still be read. The order matters, because a bad log
 * can make a good main file look damaged. Messages are built along the way but reported only where
 * a store is returned.
 */
#include "platform/settings/StoreRecovery.h"

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Report.h"
#include "platform/settings/SqliteFormat.h"
#include "platform/settings/StoreFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace settings {

namespace fs = std::filesystem;
using sqlite::Outcome;
using sqlite::Problem;

namespace {

// The suffixes SQLite adds to a database's name. The search for a free name and the renames both
// walk this list, so a set moved aside stays together.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Appends to the name itself, "save.db" giving "save.db-wal"; the path operator / would name a
// child of the file instead.
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

// Does not follow links, so a dangling symbolic link still counts as occupying its name.
bool occupied(const fs::path& path) {
    std::error_code ignored;
    const fs::file_type type = fs::symlink_status(path, ignored).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

// Problems seen without SQLite: something other than a regular file, or a file that cannot be read.
Outcome checkFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing file is no problem, since SQLite will create it. This test comes before the one on
    // `error`, which is set for a missing file too.
    if (status.type() == fs::file_type::not_found) return {};
    if (error) return {Problem::Unavailable, error.message()};
    if (status.type() != fs::file_type::regular) return {Problem::Damaged, "it is not a regular file"};
    // Opened only to learn whether reading is allowed, then closed again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A refusal of permission counts as damage, so the file is moved aside: a rename needs
        // rights on the folder, not on the file. Other errors, such as running out of descriptors,
        // say nothing about the file and leave it in place.
        if (errno == EACCES || errno == EPERM) return {Problem::Damaged, "it cannot be read"};
        return {Problem::Unavailable, std::strerror(errno)};
    }
    ::close(fd);
    return {};
}

// "file:" URI for the read-only opens: everything but unreserved characters and '/' percent-encoded.
std::string fileUri(const std::string& name, const char* query) {
    std::string uri = "file:";
    // Unsigned, because a negative char would be widened to a negative int and print as more than
    // two hex digits. A '?', '#' or '%' left as it is would change how the URI is parsed; a space
    // becomes "%20".
    for (const unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + query;
}

// The values of a database that cannot be written, read through a read-only connection.
Outcome loadReadOnly(const StoreFile& file, ValueMap& values) {
    Outcome last;
    // An immutable open also works where the -shm file of a WAL database cannot be created (a
    // read-only folder, a full disk); it reads the main file alone.
    const std::string attempts[] = {fileUri(file.sqliteName(), "?mode=ro"),
                                    fileUri(file.sqliteName(), "?mode=ro&immutable=1")};
    // The plain read-only open comes first because it also sees what is still in the -wal file;
    // the immutable one is tried only when that fails.
    for (const std::string& uri : attempts) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, file.vfs());
        if (rc == SQLITE_OK) {
            // Set before the first query, so that views and triggers in the file cannot call SQL
            // functions that are not marked innocuous.
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            bool empty = false;
            last = sqlite::inspect(db, empty);
            // An empty database counts as success and leaves `values` as it was.
            if (last.ok() && !empty) {
                sqlite3_stmt* raw = nullptr;
                rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
                sqlite::Statement statement(raw);
                // Filled apart from `values`, so that a read failing halfway hands over nothing
                // and the next attempt starts clean.
                ValueMap loaded;
                // A failed prepare skips the loop, and each row sets rc back to SQLITE_OK to go
                // on. After the loop SQLITE_DONE means that the whole table was read; anything
                // else is an error.
                while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
                    // SQLite returns a null pointer for a blob of length zero, hence the "" below.
                    // The length comes from SQLite, so a zero byte inside a key does not cut it
                    // short.
                    const auto* key = static_cast<const char*>(sqlite3_column_blob(raw, 0));
                    const int size = sqlite3_column_bytes(raw, 0);
                    loaded.set(std::string_view(key != nullptr ? key : "", static_cast<size_t>(size)),
                               sqlite::decodeValue(raw, 1, 2));
                    rc = SQLITE_OK;
                }
                if (rc == SQLITE_DONE)
                    values = std::move(loaded);
                else
                    last = sqlite::outcomeOf(rc, db);
            }
        } else {
            last = sqlite::outcomeOf(rc, db);
        }
        // Runs after a failed open too, since SQLite usually hands back a connection even then,
        // and closing null does nothing. The outcome is taken before this, while the connection
        // still holds its error.
        sqlite3_close(db);
        if (last.ok()) return last;
    }
    return last;
}

// Reports the line at once and keeps the result as the store's message. Without `values` the
// session starts from defaults.
std::unique_ptr<SettingsStore> inMemory(const std::string& line, ValueMap values = {}) {
    return std::make_unique<MemorySettingsStore>(std::move(values), reportLine(line));
}

// Words everything but Foreign as damage, so it is called only for Damaged and Foreign outcomes.
std::string describe(const Outcome& outcome) {
    return (outcome.problem == Problem::Foreign ? "belongs to another program (" : "was damaged (") +
           outcome.reason + ")";
}

} // namespace

std::optional<fs::path> moveAside(const fs::path& path, std::string& error, Parts parts) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".damaged-" + stamp;

    fs::path aside;
    // The first try has no number; a second move within the same second gets "-2", and so on up to
    // "-9999".
    for (int counter = 1; counter < 10000 && aside.empty(); ++counter) {
        fs::path candidate = counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        bool free = !occupied(candidate);
        // The side names must be free as well: a rename would replace an older file there, and
        // SQLite would pair a leftover log with the wrong database.
        for (const char* side : kSideFiles)
            free = free && !occupied(withSuffix(candidate, side));
        if (free) aside = std::move(candidate);
    }
    if (aside.empty()) {
        error = "no free name to keep it aside";
        return std::nullopt;
    }

    std::error_code failure;
    if (parts == Parts::FileAndSideFiles) {
        // The main file goes first, so a failure here returns with nothing moved.
        fs::rename(path, aside, failure);
        if (failure) {
            error = failure.message();
            return std::nullopt;
        }
    }
    for (const char* side : kSideFiles) {
        const fs::path sideFile = withSuffix(path, side);
        if (!occupied(sideFile)) continue;
        fs::rename(sideFile, withSuffix(aside, side), failure);
        // A -wal file left next to the database would be replayed into it: never keep it there.
        if (failure) fs::remove_all(sideFile, failure);
    }
    // With Parts::SideFiles no file has this exact name yet; it is the base that the side files'
    // new names share.
    return aside;
}

namespace {

// The SQLite side files beside `path` that are not regular files (a folder named like the -wal
// file, a symbolic link): SQLite cannot open the database while they are there.
bool sideFilesUnusable(const fs::path& path) {
    for (const char* side : kSideFiles) {
        std::error_code ignored;
        const fs::file_type type = fs::symlink_status(withSuffix(path, side), ignored).type();
        if (type != fs::file_type::not_found && type != fs::file_type::none && type != fs::file_type::regular)
            return true;
    }
    return false;
}

// Looks only for the -wal file, whose pages SQLite reads in place of those in the main file.
bool hasLog(const fs::path& path) {
    return occupied(withSuffix(path, "-wal"));
}

// The side files, moved aside alone, and the one line that says so.
struct LogAside {
    fs::path aside; // "<aside>-wal" and so on
    std::string line;
};

std::optional<LogAside> keepLogAside(const StoreFile& file, const std::string& shown,
                                     const std::string& why) {
    std::string moveError;
    std::optional<fs::path> aside = moveAside(file.reachablePath(), moveError, Parts::SideFiles);
    if (!aside) return std::nullopt;
    // The name is built from file.path(), because reachablePath() may go through a descriptor that
    // means nothing outside this process.
    std::string line = "settings: the log beside the saved game at " + shown + " " + why +
                       " and was kept aside as " + (file.path().parent_path() / aside->filename()).string() +
                       "-*; the saved game is used without it";
    return LogAside{std::move(*aside), std::move(line)};
}

} // namespace

std::unique_ptr<SettingsStore> openReadOnlyCopy(const fs::path& path, const std::string& line) {
    ValueMap values;
    std::string problem;
    std::error_code error;
    // The outcome of the load is ignored on purpose: `values` is filled only by a complete read,
    // so a failure leaves the defaults.
    if (const std::optional<StoreFile> file = StoreFile::locate(path, problem);
        file && fs::is_regular_file(file->reachablePath(), error))
        loadReadOnly(*file, values);
    return inMemory(line, std::move(values));
}

std::unique_ptr<SettingsStore> openStore(const fs::path& path, const SqliteSettingsStore::Options& options) {
    const std::string shown = path.string();
    if (path.empty())
        return inMemory("settings: no file was given for the saved game; this session will not be saved");

    std::error_code error;
    const fs::path folder = path.parent_path();
    // A bare file name has no folder part, and creating an empty path would be an error.
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) {
        return inMemory("settings: cannot create the folder " + folder.string() + " for the saved game (" +
                        error.message() + "); this session will not be saved");
    }
    std::string problem;
    // Must live until the function ends: for a long path, `real` below names the file through the
    // descriptor that this object closes.
    const std::optional<StoreFile> file = StoreFile::locate(path, problem);
    if (!file) {
        return inMemory("settings: the saved game at " + shown + " is not used (" + problem +
                        "); this session will not be saved");
    }
    // Every file call goes through the folder's descriptor when the path is long; messages name the
    // file by its path.
    const fs::path real = file->reachablePath();
    auto shownAside = [&file](const fs::path& aside) {
        return (file->path().parent_path() / aside.filename()).string();
    };

    // What went wrong with the log alone, said once the store is open.
    std::optional<LogAside> log;
    if (sideFilesUnusable(real)) {
        log = keepLogAside(*file, shown, "was damaged (it is not a regular file)");
        if (!log) {
            return inMemory(
                "settings: the log beside the saved game at " + shown +
                " is not a regular file and could not be moved aside; this session will not be saved");
        }
    }
    // The log's line is reported only here, on success. If the main file fails as well, its own
    // message is the single one written.
    auto opened = [&](std::unique_ptr<SqliteSettingsStore> store) -> std::unique_ptr<SettingsStore> {
        if (log) store->setRecoveryMessage(reportLine(log->line));
        return store;
    };

    Outcome outcome = checkFile(real);
    if (outcome.ok()) {
        SqliteSettingsStore::Opened attempt = SqliteSettingsStore::open(path, options);
        if (attempt.store) return opened(std::move(attempt.store));
        outcome = std::move(attempt.outcome);
    }
    // A log of another database (or a damaged one) makes a good main file look damaged or foreign:
    // try the main file alone before giving it up.
    if ((outcome.problem == Problem::Damaged || outcome.problem == Problem::Foreign) && !log &&
        hasLog(real) && fs::is_regular_file(real, error)) {
        log = keepLogAside(*file, shown, describe(outcome));
        // If the log could not be moved, the first outcome stands. Otherwise the retry's outcome
        // replaces it, so the switch judges the main file without its log.
        if (log) {
            SqliteSettingsStore::Opened attempt = SqliteSettingsStore::open(path, options);
            if (attempt.store) return opened(std::move(attempt.store));
            outcome = std::move(attempt.outcome);
        }
    }

    switch (outcome.problem) {
    case Problem::Damaged:
    case Problem::Foreign: {
        std::string moveError;
        std::optional<fs::path> aside;
        // Calling moveAside again could pick another name and part the database from its log.
        if (log) {
            // The main file joins its log under the same name.
            fs::rename(real, log->aside, error);
            if (error)
                moveError = error.message();
            else
                aside = log->aside;
        } else {
            aside = moveAside(real, moveError);
        }
        if (!aside) {
            return inMemory("settings: the saved game at " + shown + " " + describe(outcome) +
                            " and could not be moved aside (" + moveError +
                            "); this session will not be saved");
        }
        const std::string kept = "settings: the saved game at " + shown + " " + describe(outcome) +
                                 " and was kept aside as " + shownAside(*aside);
        // The old file is out of the way by now, so this open creates a new one at the same path.
        SqliteSettingsStore::Opened fresh = SqliteSettingsStore::open(path, options);
        if (!fresh.store) {
            return inMemory(kept + "; a new one could not be created (" + fresh.outcome.reason +
                            "), so this session will not be saved");
        }
        fresh.store->setRecoveryMessage(reportLine(kept + "; starting from defaults"));
        // The move is needed because a member of a local object is not moved implicitly on return,
        // and a unique_ptr cannot be copied.
        return std::move(fresh.store);
    }
    case Problem::Busy:
        return inMemory("settings: the saved game at " + shown + " is in use by another program (" +
                        outcome.reason + "); starting from defaults, and this session will not be saved");
    case Problem::ReadOnly:
    case Problem::Unavailable: {
        // Not writable (permissions, a full disk, an I/O error): play from what can still be read.
        ValueMap values;
        const Outcome loaded = loadReadOnly(*file, values);
        if (loaded.ok()) {
            return inMemory("settings: the saved game at " + shown + " cannot be written (" + outcome.reason +
                                "); its values are used but this session's changes will not be saved",
                            std::move(values));
        }
        if (outcome.problem == Problem::ReadOnly) {
            return inMemory("settings: the saved game at " + shown + " cannot be written or read (" +
                            loaded.reason + "); starting from defaults, and this session will not be saved");
        }
        // An Unavailable file that cannot be read either gets the general message below, with the
        // reason the open failed rather than the reason the read did.
        break;
    }
    case Problem::None:
        break;
    }
    return inMemory("settings: the saved game at " + shown + " cannot be opened or created (" +
                    outcome.reason + "); this session will not be saved");
}

} // namespace settings
