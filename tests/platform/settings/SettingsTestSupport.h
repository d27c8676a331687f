#pragma once

// Helpers shared by the settings tests: raw SQLite access to a store's file, file contents,
// and running a piece of a test as an unprivileged user.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace settingstest {

// A connection of its own to a database file, closed when it goes.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3* get() const { return db_; }
    // Runs SQL; returns the result code.
    int exec(const std::string& sql);
    // The first column of the first row as text ("" when there is none).
    std::string scalar(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string randomBytes(size_t size, uint32_t seed);
// Every directory entry in `folder`, by name.
std::vector<std::string> entries(const std::filesystem::path& folder);

// Runs `body` in a child process after `enter` (which returns false when the child cannot be set up
// that way). `body` returns the failures it found, one per line. Sets `skipped` when `enter` failed.
std::string runInChild(const std::function<bool()>& enter, const std::function<std::string()>& body,
                       bool& skipped);
// Runs `body` as the user nobody in a child process when the tests run as root (chmod does not stop
// root), and in this process otherwise.
std::string runUnprivileged(const std::function<std::string()>& body, bool& skipped);
// Runs `body` in a child process whose files cannot grow by a byte (RLIMIT_FSIZE 0, SIGXFSZ ignored):
// to the store, as a full disk is.
std::string runOnAFullDisk(const std::function<std::string()>& body, bool& skipped);

} // namespace settingstest
