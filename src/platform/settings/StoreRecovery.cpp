#include "platform/settings/StoreRecovery.h"

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Report.h"
#include "platform/settings/SqliteFormat.h"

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

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

bool occupied(const fs::path& path) {
    std::error_code ignored;
    const fs::file_type type = fs::symlink_status(path, ignored).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

// Problems seen without SQLite: something other than a regular file, or a file that cannot be read.
Outcome checkFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return {};
    if (error) return {Problem::Unavailable, error.message()};
    if (status.type() != fs::file_type::regular) return {Problem::Damaged, "it is not a regular file"};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return {Problem::Damaged, "it cannot be read"};
        return {Problem::Unavailable, std::strerror(errno)};
    }
    ::close(fd);
    return {};
}

// "file:" URI for the immutable fallback: everything but unreserved characters and '/' percent-encoded.
std::string fileUri(const fs::path& path, const char* query) {
    const std::string absolute = fs::absolute(path).string();
    std::string uri = "file:";
    for (const unsigned char c : absolute) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + query;
}

// The values of a database that cannot be written, read through a read-only connection.
Outcome loadReadOnly(const fs::path& path, ValueMap& values) {
    Outcome last;
    // An immutable open also works where the -shm file of a WAL database cannot be created.
    const std::string attempts[] = {fileUri(path, "?mode=ro"), fileUri(path, "?mode=ro&immutable=1")};
    for (const std::string& uri : attempts) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            bool empty = false;
            last = sqlite::inspect(db, empty);
            if (last.ok() && !empty) {
                sqlite3_stmt* raw = nullptr;
                rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
                sqlite::Statement statement(raw);
                ValueMap loaded;
                while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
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
        sqlite3_close(db);
        if (last.ok()) return last;
    }
    return last;
}

std::unique_ptr<SettingsStore> inMemory(const std::string& line, ValueMap values = {}) {
    return std::make_unique<MemorySettingsStore>(std::move(values), reportLine(line));
}

std::string describe(const Outcome& outcome) {
    return (outcome.problem == Problem::Foreign ? "belongs to another program (" : "was damaged (") +
           outcome.reason + ")";
}

} // namespace

std::optional<fs::path> moveAside(const fs::path& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".damaged-" + stamp;

    fs::path aside;
    for (int counter = 1; counter < 10000 && aside.empty(); ++counter) {
        fs::path candidate = counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        bool free = !occupied(candidate);
        for (const char* side : kSideFiles)
            free = free && !occupied(withSuffix(candidate, side));
        if (free) aside = std::move(candidate);
    }
    if (aside.empty()) {
        error = "no free name to keep it aside";
        return std::nullopt;
    }

    std::error_code failure;
    fs::rename(path, aside, failure);
    if (failure) {
        error = failure.message();
        return std::nullopt;
    }
    for (const char* side : kSideFiles) {
        const fs::path sideFile = withSuffix(path, side);
        if (!occupied(sideFile)) continue;
        fs::rename(sideFile, withSuffix(aside, side), failure);
        // A -wal file left next to a fresh database would be replayed into it: never keep it there.
        if (failure) fs::remove_all(sideFile, failure);
    }
    return aside;
}

std::unique_ptr<SettingsStore> openStore(const fs::path& path, const SqliteSettingsStore::Options& options) {
    const std::string shown = path.string();
    if (path.empty())
        return inMemory("settings: no file was given for the saved game; this session will not be saved");

    std::error_code error;
    const fs::path folder = path.parent_path();
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) {
        return inMemory("settings: cannot create the folder " + folder.string() + " for the saved game (" +
                        error.message() + "); this session will not be saved");
    }

    Outcome outcome = checkFile(path);
    if (outcome.ok()) {
        SqliteSettingsStore::Opened opened = SqliteSettingsStore::open(path, options);
        if (opened.store) return std::move(opened.store);
        outcome = std::move(opened.outcome);
    }

    switch (outcome.problem) {
    case Problem::Damaged:
    case Problem::Foreign: {
        std::string moveError;
        const std::optional<fs::path> aside = moveAside(path, moveError);
        if (!aside) {
            return inMemory("settings: the saved game at " + shown + " " + describe(outcome) +
                            " and could not be moved aside (" + moveError +
                            "); this session will not be saved");
        }
        const std::string kept = "settings: the saved game at " + shown + " " + describe(outcome) +
                                 " and was kept aside as " + aside->string();
        SqliteSettingsStore::Opened fresh = SqliteSettingsStore::open(path, options);
        if (!fresh.store) {
            return inMemory(kept + "; a new one could not be created (" + fresh.outcome.reason +
                            "), so this session will not be saved");
        }
        fresh.store->setRecoveryMessage(reportLine(kept + "; starting from defaults"));
        return std::move(fresh.store);
    }
    case Problem::ReadOnly: {
        ValueMap values;
        const Outcome loaded = loadReadOnly(path, values);
        if (!loaded.ok()) {
            return inMemory("settings: the saved game at " + shown + " cannot be written or read (" +
                            loaded.reason + "); starting from defaults, and this session will not be saved");
        }
        return inMemory("settings: the saved game at " + shown + " cannot be written (" + outcome.reason +
                            "); its values are used but this session's changes will not be saved",
                        std::move(values));
    }
    case Problem::Busy:
        return inMemory("settings: the saved game at " + shown + " is in use by another program (" +
                        outcome.reason + "); starting from defaults, and this session will not be saved");
    case Problem::None:
    case Problem::Unavailable:
        break;
    }
    return inMemory("settings: the saved game at " + shown + " cannot be opened or created (" +
                    outcome.reason + "); this session will not be saved");
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& path) {
    return openStore(path);
}

} // namespace settings
