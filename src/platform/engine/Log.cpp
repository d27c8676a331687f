/*
 * Records each line as the last one, echoes it to standard error if asked, then hands it to the
 * sinks in the order they were added. The shared state is created on first use, so sinks can
 * register during static initialization.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
struct LogState {
    std::vector<LogSink*> sinks;
    std::string last;
    bool echo = false;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    s.last.assign(line);
    if (s.echo) std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(line.size()), line.data());
    // Sinks are not owned, and write() must not add or remove sinks, which would invalidate this
    // loop's iterators.
    for (LogSink* sink : s.sinks)
        sink->write(line);
}

void Log::addSink(LogSink* sink) {
    state().sinks.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

const std::string& Log::lastLine() {
    return state().last;
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}

bool CapturingLogSink::contains(std::string_view line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace eng
