/*
 * Runs a program to its end and returns its output and exit code. One pipe feeds the child its
 * input, another brings back stdout and stderr merged in one text. The parent writes, closes,
 * reads to the end, then waits.
 */
#include "support/Subprocess.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& standardInput) {
    ProcessResult result;
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails; 127 is the shell's code for a command not found.
        _exit(127);
    }
    close(in[0]);
    // While the parent held this end open, the read loop would never see the end of the output.
    close(out[1]);
    size_t written = 0;
    while (written < standardInput.size()) {
        const ssize_t n = write(in[1], standardInput.data() + written, standardInput.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // Closing tells the child its input is over.
    close(in[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

std::string gameBinary() {
    const char* path = std::getenv("SUPERMARKET_BIN");
    return path ? path : SUPERMARKET_BIN_DEFAULT;
}

} // namespace testsupport
