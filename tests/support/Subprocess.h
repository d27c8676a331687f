#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string output; // standard output and standard error, interleaved
};

// Runs a program with arguments (no shell) and waits for it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& standardInput = "");

// The game binary under test (set by CTest), or empty.
std::string gameBinary();

} // namespace testsupport
