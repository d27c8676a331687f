#include "platform/settings/SqliteSettingsStore.h"

#include "platform/settings/Report.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace settings {

namespace {

// Opening may wait a moment for another program (the game has not started yet); playing never does,
// and closing waits once for values that are still in memory.
constexpr int kOpeningBusyTimeoutMs = 1000;
constexpr int kClosingBusyTimeoutMs = 1000;

bool busy(int resultCode) {
    return (resultCode & 0xff) == SQLITE_BUSY || (resultCode & 0xff) == SQLITE_LOCKED;
}

using sqlite::Outcome;
using sqlite::Problem;

// The first column of the first row of `sql`, as text.
int queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    sqlite::Statement statement(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) return rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    result = text != nullptr ? text : "";
    return SQLITE_OK;
}

// Clears a statement after use, so that no read transaction stays open between calls.
void finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace

SqliteSettingsStore::Opened SqliteSettingsStore::open(const std::filesystem::path& path,
                                                      const Options& options) {
    std::string problem;
    std::optional<StoreFile> file = StoreFile::locate(path, problem);
    if (!file) return Opened{nullptr, {Problem::Unavailable, problem}};
    sqlite3* db = nullptr;
    // An absolute name, so never taken for a "file:" URI.
    int rc = sqlite3_open_v2(file->sqliteName().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                 SQLITE_OPEN_EXRESCODE,
                             file->vfs());
    auto fail = [&db](Outcome outcome) {
        sqlite3_close(db);
        return Opened{nullptr, std::move(outcome)};
    };
    if (rc != SQLITE_OK) return fail(sqlite::outcomeOf(rc, db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpeningBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file is known to be ours and healthy, closing must not checkpoint: the -wal file of a
    // damaged or foreign database goes aside untouched.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) return fail({Problem::ReadOnly, "the file is read-only"});

    bool empty = false;
    Outcome outcome = sqlite::inspect(db, empty);
    if (!outcome.ok()) return fail(std::move(outcome));
    if (!empty) {
        // Without waiting: a lock held elsewhere is met by the first write, as while playing.
        sqlite3_busy_timeout(db, 0);
        outcome = sqlite::acceptsValues(db);
        sqlite3_busy_timeout(db, kOpeningBusyTimeoutMs);
        if (!outcome.ok()) return fail(std::move(outcome));
    }

    // A new store is made without a sync on the caller's thread (six of them, some milliseconds
    // each, before the first frame): nothing in it can be lost yet. Its first flush syncs the file
    // with the -wal file and the folder, away from the caller (LogSync), and until then the OS's
    // copy keeps it through a kill. Not when every write must be durable on its own.
    const bool syncLater = empty && !options.syncEveryWrite;
    if (syncLater) {
        rc = sqlite::execute(db, "PRAGMA synchronous = OFF");
        if (rc != SQLITE_OK) return fail(sqlite::outcomeOf(rc, db));
    }
    std::string journalMode;
    rc = queryText(db, "PRAGMA journal_mode = WAL", journalMode);
    if (rc != SQLITE_OK) return fail(sqlite::outcomeOf(rc, db));
    const bool walMode = journalMode == "wal";
    // Without WAL (a file system without shared memory) every commit is synced instead.
    const bool syncEveryWrite = options.syncEveryWrite || !walMode;
    if (empty) {
        outcome = sqlite::createSchema(db);
        if (!outcome.ok()) return fail(std::move(outcome));
    }
    rc = sqlite::execute(db, syncEveryWrite ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    if (rc == SQLITE_OK) rc = sqlite::execute(db, "PRAGMA journal_size_limit = 1048576");
    if (rc != SQLITE_OK) return fail(sqlite::outcomeOf(rc, db));

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, 0);
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(
        db, path, std::move(*file), walMode, syncEveryWrite, syncLater, options.syncInBackground));
    outcome = store->prepareStatements();
    if (!outcome.ok()) return Opened{nullptr, std::move(outcome)}; // the destructor closes db
    return Opened{std::move(store), {}};
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::filesystem::path path, StoreFile file,
                                         bool walMode, bool syncEveryWrite, bool syncLater,
                                         bool syncInBackground)
    : db_(db), path_(std::move(path)), file_(std::move(file)), walMode_(walMode),
      logSync_(std::make_unique<LogSync>(walMode && !syncEveryWrite ? file_.sqliteName() + "-wal" : "",
                                         file_.folderName(), syncLater ? file_.sqliteName() : "",
                                         path_.string(), syncInBackground)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (!savedBeforeQuit_ && !unsaved_.empty() && upsert_ && fileStillInPlace()) {
        sqlite3_busy_timeout(db_, kClosingBusyTimeoutMs);
        writeUnsaved();
    }
    logSync_.reset();
    select_.reset();
    upsert_.reset();
    exists_.reset();
    sqlite3_close(db_); // the last connection checkpoints and removes the -wal file
}

sqlite::Outcome SqliteSettingsStore::prepareStatements() {
    const std::pair<sqlite::Statement*, const char*> statements[] = {
        {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&upsert_, sqlite::kUpsertSql},
        {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) return sqlite::outcomeOf(rc, db_);
    }
    return {};
}

float SqliteSettingsStore::getFloat(std::string_view key, float defaultValue) const {
    Value scratch;
    return valueOr(read(key, scratch), defaultValue);
}

int32_t SqliteSettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    Value scratch;
    return valueOr(read(key, scratch), defaultValue);
}

std::string SqliteSettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    Value scratch;
    if (const Value* value = read(key, scratch)) {
        if (const auto* text = std::get_if<std::string>(value)) return *text;
    }
    return std::string(defaultValue);
}

void SqliteSettingsStore::setFloat(std::string_view key, float value) {
    write(key, value);
}
void SqliteSettingsStore::setInt(std::string_view key, int32_t value) {
    write(key, value);
}
void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
    if (unsaved_.find(key) != nullptr) return true;
    sqlite3_stmt* statement = exists_.get();
    int rc = sqlite::bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    finish(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        report(readProblemReported_, "settings: could not read the saved game at " + path_.string() + " (" +
                                         sqlite::outcomeOf(rc, db_).reason + "); using defaults");
    }
    return false;
}

const Value* SqliteSettingsStore::read(std::string_view key, Value& scratch) const {
    if (const Value* unsaved = unsaved_.find(key)) return unsaved;
    sqlite3_stmt* statement = select_.get();
    int rc = sqlite::bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const Value* result = nullptr;
    if (rc == SQLITE_ROW) {
        scratch = sqlite::decodeValue(statement, 0, 1);
        result = &scratch;
        rc = SQLITE_DONE;
    }
    finish(statement);
    if (rc != SQLITE_DONE) {
        report(readProblemReported_, "settings: could not read the saved game at " + path_.string() + " (" +
                                         sqlite::outcomeOf(rc, db_).reason + "); using defaults");
    }
    return result;
}

void SqliteSettingsStore::write(std::string_view key, Value value) {
    const int rc = writeToDatabase(key, value);
    if (rc == SQLITE_DONE && fileStillInPlace()) {
        unsaved_.erase(key);
        return;
    }
    unsaved_.set(key, std::move(value));
    if (busy(rc)) {
        report(busyReported_, "settings: the saved game at " + path_.string() +
                                  " is busy (another program holds it); changes are kept in memory and saved "
                                  "once it is free");
        return;
    }
    const std::string reason = rc == SQLITE_DONE ? "the file was removed or replaced while the game ran"
                                                 : sqlite::outcomeOf(rc, db_, lastWriteErrno_).reason;
    report(writeProblemReported_, "settings: could not save to " + path_.string() + " (" + reason +
                                      "); changes are kept in memory for this session only");
}

int SqliteSettingsStore::writeToDatabase(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    int rc = sqlite::bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite::bindValue(statement, 2, 3, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // SQLite keeps no errno of a failed write of the log; the one it left is still there.
    lastWriteErrno_ = rc == SQLITE_DONE ? 0 : errno;
    lastWriteRc_ = rc;
    finish(statement);
    if (rc != SQLITE_DONE) sqlite::rollbackIfInTransaction(db_);
    return rc;
}

bool SqliteSettingsStore::fileStillInPlace() const {
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return true;
    return moved == 0;
}

// Allocates nothing, so that the destructor cannot throw.
void SqliteSettingsStore::writeUnsaved() {
    bool blocked = false;
    unsaved_.eraseIf([this, &blocked](const std::string& key, const Value& value) {
        if (blocked) return false;
        const int rc = writeToDatabase(key, value);
        blocked = busy(rc); // so are the others
        return rc == SQLITE_DONE;
    });
}

void SqliteSettingsStore::flush() {
    if (!unsaved_.empty() && fileStillInPlace()) writeUnsaved();
    logSync_->request();
}

std::vector<std::string> SqliteSettingsStore::saveBeforeQuit() {
    savedBeforeQuit_ = true;
    const bool inPlace = fileStillInPlace();
    if (!unsaved_.empty() && upsert_ && inPlace) {
        sqlite3_busy_timeout(db_, kClosingBusyTimeoutMs);
        writeUnsaved();
        sqlite3_busy_timeout(db_, 0);
    }
    std::vector<std::string> lost;
    for (const auto& entry : unsaved_.entries())
        lost.push_back(entry.first);
    if (lost.empty()) return lost;
    std::string line = "settings: changes not saved to " + path_.string() + " before the game ended (";
    line += !inPlace             ? "the file was removed or replaced while the game ran"
            : busy(lastWriteRc_) ? "another program still holds it"
                                 : sqlite::outcomeOf(lastWriteRc_, db_, lastWriteErrno_).reason;
    line += "), now lost:";
    for (size_t i = 0; i < lost.size(); ++i)
        line += (i == 0 ? " " : ", ") + lost[i];
    reportLine(line);
    return lost;
}

void SqliteSettingsStore::report(bool& reported, const std::string& line) const {
    if (reported) return;
    reported = true;
    reportLine(line);
}

} // namespace settings
