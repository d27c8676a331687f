// A child process writes, flushes, keeps writing and is killed with SIGKILL in the middle of a write.
// Everything flushed, and every write whose call had returned, must be there afterwards, in a file
// that passes PRAGMA integrity_check.

#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

namespace fs = std::filesystem;
using settings::SettingsStore;

constexpr int kFlushedCount = 200;

std::string lateString(uint32_t index) {
    // Every fourth write is large, so that the kill often lands inside a multi-page write.
    const size_t size = index % 4 == 3 ? 300000 : 16;
    std::string text(size, static_cast<char>('a' + index % 26));
    text += std::to_string(index);
    return text;
}

bool writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The child: never returns.
[[noreturn]] void writeUntilKilled(const fs::path& path, int report) {
    auto store = SettingsStore::open(path);
    for (int i = 0; i < kFlushedCount; ++i) {
        store->setInt("flushed/int/" + std::to_string(i), i * 7);
        store->setFloat("flushed/float/" + std::to_string(i), static_cast<float>(i) + 0.01f);
    }
    store->setString("flushed/name", "Shopkeeper");
    store->flush();
    const uint32_t flushedMark = 0xF1F1F1F1u;
    if (!writeAll(report, &flushedMark, sizeof flushedMark)) _exit(3);
    for (uint32_t index = 0;; ++index) {
        store->setString("late/" + std::to_string(index), lateString(index));
        // The call has returned: the write must survive the kill.
        if (!writeAll(report, &index, sizeof index)) _exit(4);
    }
}

struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

void killMidWriteAndCheck(uint32_t killAfterLateWrites) {
    testsupport::TempDir dir;
    const fs::path path = dir.path() / "settings.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ChildGuard child;
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(fds[0]);
        writeUntilKilled(path, fds[1]);
    }
    close(fds[1]);

    uint32_t word = 0;
    ASSERT_EQ(read(fds[0], &word, sizeof word), static_cast<ssize_t>(sizeof word));
    ASSERT_EQ(word, 0xF1F1F1F1u) << "the child did not flush";
    int64_t lastReturned = -1;
    while (lastReturned + 1 < static_cast<int64_t>(killAfterLateWrites)) {
        ASSERT_EQ(read(fds[0], &word, sizeof word), static_cast<ssize_t>(sizeof word));
        lastReturned = word;
    }
    ASSERT_EQ(kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    child.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Reports the child made before it died.
    while (read(fds[0], &word, sizeof word) == static_cast<ssize_t>(sizeof word))
        lastReturned = word;
    close(fds[0]);

    {
        settingstest::RawDb raw(path);
        EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    }
    testing::internal::CaptureStderr();
    auto store = SettingsStore::open(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store->recoveryMessage(), "");
    for (int i = 0; i < kFlushedCount; ++i) {
        ASSERT_EQ(store->getInt("flushed/int/" + std::to_string(i), -1), i * 7) << i;
        ASSERT_EQ(store->getFloat("flushed/float/" + std::to_string(i), -1.0f), static_cast<float>(i) + 0.01f)
            << i;
    }
    EXPECT_EQ(store->getString("flushed/name"), "Shopkeeper");
    for (int64_t index = 0; index <= lastReturned; ++index) {
        ASSERT_EQ(store->getString("late/" + std::to_string(index)), lateString(static_cast<uint32_t>(index)))
            << "write " << index << " had returned before the kill (last " << lastReturned << ")";
    }
    // The write in progress at the kill is either complete or absent, never torn.
    const std::string next = "late/" + std::to_string(lastReturned + 1);
    if (store->hasKey(next)) {
        EXPECT_EQ(store->getString(next), lateString(static_cast<uint32_t>(lastReturned + 1)));
    }
    // And the store keeps working on the recovered file.
    store->setInt("after", 1);
    store->flush();
    EXPECT_EQ(store->getInt("after"), 1);
}

TEST(CrashSafety, SigkillWhileWritingLosesNothingThatWasWritten) {
    for (uint32_t killAfter : {0u, 1u, 3u, 10u, 37u, 100u}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " late writes");
        killMidWriteAndCheck(killAfter);
        if (HasFatalFailure()) return;
    }
}

} // namespace
