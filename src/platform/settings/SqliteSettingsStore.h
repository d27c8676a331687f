#pragma once

#include "platform/settings/LogSync.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteFormat.h"
#include "platform/settings/StoreFile.h"
#include "platform/settings/ValueMap.h"

#include <filesystem>
#include <memory>
#include <string>

namespace settings {

// Whether the platform can run the store's sync thread (a browser build without pthreads cannot).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// The store on an SQLite file (see SqliteFormat.h for the table).
// Every set*() is one autocommit statement: when it returns, the value is in the database (in WAL
// mode: in the -wal file), which survives the process being killed (SIGKILL, a crash). With
// synchronous=NORMAL such a write is not synced, so power loss may still undo it; flush() has it
// synced, by a thread of its own unless the platform has none (LogSync). Checkpoints are left to
// SQLite (every 1000 pages, and on close).
// No call waits for another program that holds the database: a write it blocks, like one that
// fails (disk full, file removed), keeps the value in memory, so reads still see it, and is reported
// once on standard error; the next write or flush tries again, and closing waits a moment for it.
class SqliteSettingsStore final : public SettingsStore {
public:
    struct Options {
        // synchronous=FULL: every write is durable on its own (one fsync each); flush() only syncs the
        // folder. Off by default: it made every write about 6 times slower (bench) and a write-then-flush no
        // faster.
        bool syncEveryWrite = false;
        // flush() syncs on a thread of its own and returns at once; off, it syncs before it returns.
        bool syncInBackground = kThreadsAvailable;
    };
    struct Opened {
        std::unique_ptr<SqliteSettingsStore> store; // null when outcome is not ok
        sqlite::Outcome outcome;
    };

    // Opens or creates the database; never moves or deletes anything (StoreRecovery does that).
    static Opened open(const std::filesystem::path& path, const Options& options);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setFloat(std::string_view key, float value) override;
    void setInt(std::string_view key, int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    // Writes again what could not be written before, then has every write so far made durable against
    // power loss: in WAL mode by syncing the -wal file (one fsync), on the background thread when there
    // is one. With syncEveryWrite, or without WAL, every write was already synced. The first flush also
    // syncs the folder, so that a newly created file's name is durable too.
    void flush() override;
    // Waits up to a second for another program's lock on the file; says in one line which
    // changes could not be saved.
    std::vector<std::string> saveBeforeQuit() override;
    const std::string& recoveryMessage() const override { return recoveryMessage_; }

    void setRecoveryMessage(std::string message) { recoveryMessage_ = std::move(message); }
    // For tests and tools: the connection, and whether some values live only in memory.
    sqlite3* connection() const { return db_; }
    bool hasUnsavedValues() const { return !unsaved_.empty(); }
    bool walMode() const { return walMode_; }
    // Returns once the syncs that flush() asked for so far are done.
    void waitUntilDurable() { logSync_->waitUntilServed(); }

private:
    SqliteSettingsStore(sqlite3* db, std::filesystem::path path, StoreFile file, bool walMode,
                        bool syncEveryWrite, bool syncLater, bool syncInBackground);
    sqlite::Outcome prepareStatements();

    // The value stored for `key`: nullptr when absent (or unreadable); `scratch` holds a database value.
    const Value* read(std::string_view key, Value& scratch) const;
    void write(std::string_view key, Value value);
    int writeToDatabase(std::string_view key, const Value& value);
    void writeUnsaved();
    bool fileStillInPlace() const;
    void report(bool& reported, const std::string& line) const;

    sqlite3* db_;
    std::filesystem::path path_; // as given, for messages
    StoreFile file_;
    bool walMode_;
    sqlite::Statement select_;
    sqlite::Statement upsert_;
    sqlite::Statement exists_;
    ValueMap unsaved_; // values whose write failed; they shadow the database
    std::string recoveryMessage_;
    std::unique_ptr<LogSync> logSync_;
    int lastWriteRc_ = 0;
    int lastWriteErrno_ = 0;       // errno of the last failed write, before anything else can change it
    bool savedBeforeQuit_ = false; // the closing wait is done: the destructor does not wait again
    bool writeProblemReported_ = false;
    bool busyReported_ = false;
    mutable bool readProblemReported_ = false;
};

} // namespace settings
