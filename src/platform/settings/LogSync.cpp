/*
 * Forces the store's files to disk, on a background thread or directly in the caller. request()
 * raises a counter under the mutex, and run() syncs until the served count has caught up. One
 * condition variable carries both signals: new requests to the thread and finished syncs to
 * waitUntilServed().
 */
#include "platform/settings/LogSync.h"

#include "platform/settings/Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace settings {

LogSync::LogSync(std::string log, std::string folder, std::string database, std::string shown,
                 bool inBackground)
    : log_(std::move(log)), folder_(std::move(folder)), database_(std::move(database)),
      shown_(std::move(shown)) {
    if (inBackground) thread_ = std::thread([this] { run(); });
}

LogSync::~LogSync() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void LogSync::request() {
    if (!thread_.joinable()) {
        sync();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    changed_.notify_all();
}

void LogSync::waitUntilServed() {
    if (!thread_.joinable()) return;
    // The count is taken once, so requests made by others during the wait do not prolong it.
    // Served means attempted: a failed sync also ends the wait.
    std::unique_lock lock(mutex_);
    const uint64_t wanted = requested_;
    changed_.wait(lock, [&] { return served_ >= wanted; });
}

void LogSync::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || served_ < requested_; });
        if (served_ == requested_) return; // stopping, and nothing is left to do
        const uint64_t covered = requested_;
        // The disk work runs unlocked so that request() never waits for it. While a thread exists
        // only run() calls sync(), so the fields sync() changes need no lock.
        lock.unlock();
        sync();
        lock.lock();
        // Not requested_, which may have grown during the sync: if it went from 3 to 5, served_
        // becomes 3 and the loop syncs once more for both.
        served_ = covered;
        changed_.notify_all();
    }
}

void LogSync::sync() {
    std::string problem;
    // The database file first: the -wal file's commits build on the header and schema it holds.
    if (!database_.empty()) {
        const int fd = ::open(database_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 || ::fdatasync(fd) != 0) {
            problem = std::strerror(errno);
        } else {
            // Cleared only on success, so a failed sync is tried again at the next request.
            database_.clear();
        }
        if (fd >= 0) ::close(fd);
    }
    bool newLog = false;
    if (!log_.empty()) {
        const int fd = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // No -wal file: every commit is in the database file, which the checkpoint synced.
        if (fd < 0 && errno != ENOENT) problem = std::strerror(errno);
        if (fd >= 0) {
            struct stat status {};
            if (::fdatasync(fd) != 0) problem = std::strerror(errno);
            if (::fstat(fd, &status) == 0) {
                newLog = status.st_dev != syncedDevice_ || status.st_ino != syncedInode_;
                syncedDevice_ = status.st_dev;
                syncedInode_ = status.st_ino;
            }
            ::close(fd);
        }
    }
    if (!folderSynced_ || newLog) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folderSynced_ = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    if (!problem.empty() && !problemReported_) {
        problemReported_ = true;
        reportLine("settings: could not make " + shown_ + " durable (" + problem + ")");
    }
}

} // namespace settings
