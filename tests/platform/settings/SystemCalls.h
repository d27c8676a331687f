#pragma once

// The settings tests' own fsync, fdatasync and usleep (SQLite's busy wait sleeps with usleep): they
// take the place of the C library's in the whole test binary, do the same, and record who called them,
// so that a test can see which files were synced on which thread and whether a call waited.

#include <string>
#include <vector>

namespace systemcalls {

struct Sync {
    bool onWatchedThread;
    std::string file; // the synced file's name, as /proc/self/fd shows it
};

// Forgets what was recorded so far; from now on the calling thread is the watched one.
void watchThisThread();
std::vector<Sync> syncs();
// The syncs of files whose name ends in `suffix`, on the watched thread or on others.
int syncsOf(const std::string& suffix, bool onWatchedThread);
// The usleep calls of the watched thread.
int sleepsOnWatchedThread();

} // namespace systemcalls
