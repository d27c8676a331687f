#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace settings {

// Makes the store's committed writes durable against power loss, away from the frame.
// A commit in WAL mode with synchronous=NORMAL is in the -wal file (in the page cache, so it already
// survives the process being killed) but not yet on the disk; syncing the -wal file makes every
// commit so far durable, which is what synchronous=FULL does at each commit. The first sync, and the
// first after the -wal file was made anew, also syncs the folder, so that the file's name is durable;
// the first also syncs the database file when it was made without a sync (a new store).
// With a background thread, request() only wakes it: several requests while a sync runs are served
// by one more sync. Without one (a platform without threads), request() syncs at once.
class LogSync {
public:
    // `log`: the -wal file (empty when every commit is synced already); `folder`: its folder;
    // `database`: the database file when it still has to be synced once, else empty; `shown`: the
    // store's path for the one line that tells of a failed sync.
    LogSync(std::string log, std::string folder, std::string database, std::string shown, bool inBackground);
    ~LogSync(); // serves the last request first
    LogSync(const LogSync&) = delete;
    LogSync& operator=(const LogSync&) = delete;

    void request();
    // Returns once every request made so far has been served.
    void waitUntilServed();

private:
    void run();
    void sync();

    const std::string log_;
    const std::string folder_;
    std::string database_; // cleared once synced
    const std::string shown_;
    // The -wal file last synced (device and inode), to see when it was made anew.
    uint64_t syncedDevice_ = 0;
    uint64_t syncedInode_ = 0;
    bool folderSynced_ = false;
    bool problemReported_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t requested_ = 0; // counts requests
    uint64_t served_ = 0;    // the request count the last finished sync covered
    bool stopping_ = false;
    std::thread thread_; // last: starts once the rest is ready
};

} // namespace settings
