/*
 * Gives the settings tests raw access to a database and its files, and runs test bodies under
 * conditions the test process does not normally have. The process-changing setups go through
 * runInChild, which forks, applies them in the child alone and carries the failure text back over
 * a pipe. An empty result with skipped unset means the body reported nothing wrong.
 */
#include "platform/settings/SettingsTestSupport.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace settingstest {

RawDb::RawDb(const std::filesystem::path& path, int flags) {
    sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
}

// sqlite3_close refuses with SQLITE_BUSY while prepared statements remain, so finalize those made
// through get() first.
RawDb::~RawDb() {
    sqlite3_close(db_);
}

int RawDb::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string RawDb::scalar(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite owns this text until the finalize, so it is copied before that. A NULL column
        // gives a null pointer and leaves the result empty.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (text != nullptr) result = text;
    }
    sqlite3_finalize(statement);
    return result;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on each run, since the standard fixes the output of mt19937.
std::string randomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets a test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string runInChild(const std::function<bool()>& enter, const std::function<std::string()>& body,
                       bool& skipped) {
    skipped = false;
    int fds[2];
    if (pipe(fds) != 0) return "pipe() failed";
    const pid_t child = fork();
    if (child < 0) return "fork() failed";
    if (child == 0) {
        close(fds[0]);
        if (!enter()) _exit(77);
        const std::string failures = body();
        size_t written = 0;
        // A pipe write may take only part of the text, so the rest is sent in further rounds.
        while (written < failures.size()) {
            const ssize_t n = write(fds[1], failures.data() + written, failures.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        close(fds[1]);
        // _exit skips the atexit handlers and stdio buffers inherited from the parent.
        _exit(0);
    }
    // While the parent held its own write end open, the read loop below would never see end of
    // file.
    close(fds[1]);
    std::string failures;
    char buffer[4096];
    ssize_t n;
    // The pipe is drained before waitpid: a child with more output than the pipe holds would block
    // in write and never exit.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        failures.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        skipped = true;
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += "the child did not exit cleanly\n";
    return failures;
}

std::string runUnprivileged(const std::function<std::string()>& body, bool& skipped) {
    skipped = false;
    if (geteuid() != 0) return body();
    return runInChild(
        [] {
            constexpr uid_t kNobody = 65534;
            // setuid comes last because it gives up the privilege that the two group calls need.
            return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
        },
        body, skipped);
}

std::string runOnAFullDisk(const std::function<std::string()>& body, bool& skipped) {
    return runInChild(
        [] {
            const rlimit none{0, 0};
            // SIGXFSZ would kill the child by default; ignored, it lets the write fail with EFBIG.
            // Pipes are not subject to the limit, so failures still reach the parent.
            return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &none) == 0;
        },
        body, skipped);
}

} // namespace settingstest
