/*
 * Starts a program with its standard streams on pipes and moves data both ways in one thread. The
 * constructor forks, applies the requested user and file limits in the child, then execs. Writing,
 * reading lines and waiting all collect pending output into the same two strings, so text gathered
 * during one call is there for the next. A descriptor of -1 means that stream has ended or was
 * closed. The exit status can be collected once, which reaped_ records.
 */
#include "reliability/GameProcess.h"

#include "support/Subprocess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace reliability {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Appends what `fd` has to `text`; closes it at its end.
void drain(int& fd, std::string& text) {
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file or a real error ends the stream; EINTR and EAGAIN leave it open for the next
        // poll.
        closeFd(fd);
    }
}

} // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args, bool asNobody,
                         bool filesCannotGrow, long long fileSizeLimit) {
    int in[2];
    int out[2];
    int err[2];
    // dup2 clears close-on-exec on its copies, so the program keeps just descriptors 0 to 2. If it
    // also held the write end of its own input, closing ours would never give it an end of file.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    // Everything the child needs is made before fork: between fork and exec it only makes system calls.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const bool switchUser = asNobody && geteuid() == 0;

    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // The user goes last: after setuid the child no longer has the privilege to change its
        // groups.
        if (switchUser && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(GameEnd::kUserSwitchFailed);
        if (filesCannotGrow) {
            const rlimit none{0, 0};
            signal(SIGXFSZ, SIG_IGN); // an ignored signal stays ignored across exec
            if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(GameEnd::kUserSwitchFailed);
        }
        if (fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            // An ignored signal would be inherited through exec, so the default action is set
            // explicitly.
            signal(SIGXFSZ, SIG_DFL);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(GameEnd::kUserSwitchFailed);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end of the output pipes, their end of file would never come
    // and wait() would hang.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    input_ = in[1];
    output_ = out[0];
    errors_ = err[0];
    if (pid_ < 0) {
        closeFd(input_);
        closeFd(output_);
        closeFd(errors_);
        return;
    }
    // Non-blocking, so that a full pipe makes write() turn to draining the output instead of
    // stalling.
    fcntl(input_, F_SETFL, O_NONBLOCK);
    // A game that stopped reading must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    closeFd(input_);
    closeFd(output_);
    closeFd(errors_);
}

bool GameProcess::pump(int timeoutMs) {
    // poll skips negative descriptors and leaves their revents 0, so a closed stream needs no
    // special case.
    pollfd fds[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
    if (output_ < 0 && errors_ < 0) return false;
    if (poll(fds, 2, timeoutMs) < 0) return errno == EINTR;
    if (fds[0].revents != 0) drain(output_, outputText_);
    if (fds[1].revents != 0) drain(errors_, errorText_);
    return output_ >= 0 || errors_ >= 0;
}

bool GameProcess::write(std::string_view text) {
    while (!text.empty()) {
        if (input_ < 0) return false;
        const ssize_t n = ::write(input_, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        // The pipe is full: read what the game says meanwhile, so that neither side blocks the other.
        pollfd fds[3] = {{input_, POLLOUT, 0}, {output_, POLLIN, 0}, {errors_, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0 && errno != EINTR) return false;
        // Output is drained before the hang-up check, so the last words of a dying game are kept.
        if (fds[1].revents != 0) drain(output_, outputText_);
        if (fds[2].revents != 0) drain(errors_, errorText_);
        if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) return false;
    }
    return true;
}

void GameProcess::closeInput() {
    closeFd(input_);
}

bool GameProcess::readLines(size_t lines) {
    for (;;) {
        size_t complete = 0;
        for (const char c : outputText_)
            complete += c == '\n' ? 1 : 0;
        if (complete >= lines) return true;
        if (output_ < 0) return false;
        pump(-1);
    }
}

std::vector<std::string> GameProcess::lines() const {
    std::vector<std::string> result;
    size_t start = 0;
    // An unfinished last line is left out: "42.5\n2.1" gives just "42.5".
    for (size_t end = outputText_.find('\n'); end != std::string::npos; end = outputText_.find('\n', start)) {
        result.push_back(outputText_.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

void GameProcess::kill() {
    if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
}

GameEnd GameProcess::wait() {
    GameEnd end;
    closeInput();
    // Both streams are read to their end before waitpid, since a child blocked on a full pipe
    // would never exit.
    while (pump(-1)) {
    }
    // A second call skips this and returns the same texts, but with exitCode -1 and signal 0.
    if (pid_ > 0 && !reaped_) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    }
    end.output = outputText_;
    end.errors = errorText_;
    return end;
}

GameEnd runGame(const std::vector<std::string>& args, const std::string& input, bool asNobody,
                bool filesCannotGrow, long long fileSizeLimit) {
    GameProcess game(testsupport::gameBinary(), args, asNobody, filesCannotGrow, fileSizeLimit);
    if (!game.started()) return {};
    // The result is ignored on purpose: a game that quits before reading all its input still has
    // its output and exit code reported.
    game.write(input);
    return game.wait();
}

} // namespace reliability
