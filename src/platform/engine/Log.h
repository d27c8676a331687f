#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

// The debug log: a few plain lines from the game. Lines go to every installed sink; the last
// line is kept for the script's `expect log`.
class Log {
public:
    static void write(std::string_view line);
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    static const std::string& lastLine();
    // Whether lines are echoed to standard error (the runners turn it on with --verbose).
    static void setEcho(bool echo);
};

// Collects every line, for tests.
class CapturingLogSink : public LogSink {
public:
    CapturingLogSink() { Log::addSink(this); }
    ~CapturingLogSink() override { Log::removeSink(this); }
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void write(std::string_view line) override { lines.emplace_back(line); }
    bool contains(std::string_view line) const;
    std::vector<std::string> lines;
};

} // namespace eng
