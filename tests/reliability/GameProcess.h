#pragma once

// The game binary as a child process with its three standard streams on pipes, for tests that
// talk to it line by line, kill it at a moment of their choosing, or run it as another user.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace reliability {

struct GameEnd {
    int exitCode = -1;  // -1 when the process did not exit on its own
    int signal = 0;     // the signal that ended it, 0 when it exited
    std::string output; // standard output
    std::string errors; // standard error
    // Exit code 77 from the child: it could not become the requested user.
    bool userSwitchFailed() const { return exitCode == kUserSwitchFailed; }
    static constexpr int kUserSwitchFailed = 77;
};

class GameProcess {
public:
    static constexpr uid_t kNobody = 65534;

    // Starts `program` with `args`. With `asNobody` and when running as root, the child becomes the
    // user nobody before it starts the program (exit code 77 when it cannot). With `filesCannotGrow`
    // no file of the child may grow by a byte (RLIMIT_FSIZE 0, SIGXFSZ ignored), as on a full disk.
    // With `fileSizeLimit` of 0 or more no file may grow past that many bytes and SIGXFSZ keeps its
    // default action (ending the process), as under a shell's `ulimit -f`.
    GameProcess(const std::string& program, const std::vector<std::string>& args, bool asNobody = false,
                bool filesCannotGrow = false, long long fileSizeLimit = -1);
    // Kills the process if it still runs, and reaps it.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Writes all of `text` to the game's standard input; false when the game no longer reads it.
    bool write(std::string_view text);
    void closeInput();
    // Reads until standard output holds at least `lines` complete lines; false when the output ended
    // first (the game exited or died).
    bool readLines(size_t lines);
    // The complete lines of standard output read so far.
    std::vector<std::string> lines() const;

    void kill();
    // Waits for the end of the process, reading both streams to their end.
    GameEnd wait();

private:
    bool pump(int timeoutMs); // one poll over both output pipes; false when both have ended

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    std::string outputText_;
    std::string errorText_;
    bool reaped_ = false;
};

// Runs the game to its end with `input` on its standard input.
GameEnd runGame(const std::vector<std::string>& args, const std::string& input = "", bool asNobody = false,
                bool filesCannotGrow = false, long long fileSizeLimit = -1);

} // namespace reliability
