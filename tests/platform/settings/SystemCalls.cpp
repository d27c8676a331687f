/*
 * Notes each sync and each sleep of the watched thread, then makes the raw system call, since
 * calling the C library's name would recurse. A test calls watchThisThread first, does its work,
 * then reads the counts. The mutex guards the list and the watched id; the sleep counter is
 * atomic.
 */
#include "platform/settings/SystemCalls.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace systemcalls {

namespace {

std::mutex mutex;
std::vector<Sync> recorded;
std::thread::id watched;
std::atomic<int> sleeps{0};

bool onWatchedThread() {
    std::lock_guard lock(mutex);
    return std::this_thread::get_id() == watched;
}

void record(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char name[4096];
    const ssize_t size = readlink(link, name, sizeof name);
    // Asked before the lock is taken, because onWatchedThread locks the same non-recursive mutex.
    const bool watchedThread = onWatchedThread();
    std::lock_guard lock(mutex);
    recorded.push_back({watchedThread, size > 0 ? std::string(name, static_cast<size_t>(size)) : ""});
}

} // namespace

void watchThisThread() {
    std::lock_guard lock(mutex);
    recorded.clear();
    watched = std::this_thread::get_id();
    sleeps = 0;
}

std::vector<Sync> syncs() {
    std::lock_guard lock(mutex);
    return recorded;
}

int syncsOf(const std::string& suffix, bool onWatched) {
    int count = 0;
    for (const Sync& sync : syncs()) {
        const bool matches = sync.file.size() >= suffix.size() &&
                             sync.file.compare(sync.file.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (matches && sync.onWatchedThread == onWatched) ++count;
    }
    return count;
}

int sleepsOnWatchedThread() {
    return sleeps;
}

} // namespace systemcalls

extern "C" {

int fsync(int fd) {
    systemcalls::record(fd);
    return static_cast<int>(syscall(SYS_fsync, fd));
}

int fdatasync(int fd) {
    systemcalls::record(fd);
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

int usleep(useconds_t microseconds) {
    if (systemcalls::onWatchedThread()) ++systemcalls::sleeps;
    // 1500000 microseconds become 1 s and 500000000 ns, as tv_nsec must stay below one billion.
    const timespec wait{static_cast<time_t>(microseconds / 1000000),
                        static_cast<long>(microseconds % 1000000) * 1000};
    return static_cast<int>(syscall(SYS_nanosleep, &wait, nullptr));
}

} // extern "C"
