/*
 * Runs scripts a line at a time: a line read from a stream is split into words, and the first word
 * picks a command from the table that the constructor fills. A command answers with its output and
 * an error; the first failing line ends the script. Commands that need time to pass call
 * stepFrames, which uses the window's own frame function if there is one and a fixed step on the
 * host otherwise. While a stream is being run, out_ points to its output so that repeat can write
 * as it goes.
 */
#include "app/script/ScriptRunner.h"

#include "app/GameFrame.h"
#include "app/GameHost.h"
#include "app/LineReader.h"
#include "app/script/AdsCommands.h"
#include "app/script/CoreCommands.h"
#include "app/script/Numbers.h"
#include "app/script/PlayerCommands.h"
#include "app/script/ScriptParser.h"
#include "platform/settings/Report.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace script {

CommandResult printLine(std::string_view text) {
    return {"", settings::oneLine(text) + "\n"};
}

CommandResult fail(std::string reason) {
    return {std::move(reason), ""};
}

ScriptRunner::ScriptRunner(app::GameHost& host) : host_(host) {
    addCoreCommands(*this);
    addPlayerCommands(*this);
    addAdsCommands(*this);
}

// Without a window to ask, the layout's size stands for the window's too, so both sizes are equal.
WindowSpace ScriptRunner::windowSpace() const {
    const eng::Vec2 layout = host_.world().screenSize();
    return {layout, window_.size ? window_.size() : layout};
}

// A name already in the table keeps its place and gets the new command, so names stay unique and
// the last registration wins.
void ScriptRunner::addCommand(std::string name, Command command) {
    for (auto& entry : commands_) {
        if (entry.first == name) {
            entry.second = std::move(command);
            return;
        }
    }
    commands_.emplace_back(std::move(name), std::move(command));
}

void ScriptRunner::stepFrames(long long frames) {
    app::GameFrame plain(host_);
    for (long long i = 0; i < frames; ++i) {
        if (window_.frame)
            window_.frame();
        else
            plain.run(app::GameHost::kFixedFrame);
    }
}

const ScriptRunner::Command* ScriptRunner::findCommand(std::string_view name) const {
    for (const auto& entry : commands_) {
        if (entry.first == name) return &entry.second;
    }
    return nullptr;
}

namespace {

CommandResult unknownCommand(const std::string& name) {
    return {"unknown command '" + name + "'", ""};
}

} // namespace

CommandResult ScriptRunner::runWords(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    // This comes before the table lookup, so a command registered under this name would not be
    // reached from here.
    if (words[0] == "repeat") return runRepeat(words);
    const Command* command = findCommand(words[0]);
    if (command == nullptr) return unknownCommand(words[0]);
    return (*command)(*this, std::vector<std::string>(words.begin() + 1, words.end()));
}

// Peels off the leading repeats, then runs the one command behind them. For "repeat 2 repeat 3
// look X", counts becomes {2, 3}, at ends at 4, and look runs six times with the argument X.
CommandResult ScriptRunner::runRepeat(const std::vector<std::string>& words) {
    std::vector<long long> counts; // outermost first
    size_t at = 0;
    while (at < words.size() && words[at] == "repeat") {
        if (counts.size() == kMaxRepeatNesting)
            return {"repeats nest at most " + std::to_string(kMaxRepeatNesting) + " deep", ""};
        // At least one word must follow the count, which also keeps words[at] valid after the
        // loop: "repeat 3" has two words, 0 + 2 reaches that size, and the usage is shown.
        if (at + 2 >= words.size()) return {"usage: repeat N COMMAND [ARGS...]", ""};
        long long count = 0;
        if (!parseCount(words[at + 1], count))
            return {"repeat takes " + std::string(kCountRange) + ", not '" + words[at + 1] + "'", ""};
        counts.push_back(count);
        at += 2;
    }
    // The lookup comes before any pass, so an unknown command is an error even when the count is
    // 0.
    const Command* command = findCommand(words[at]);
    if (command == nullptr) return unknownCommand(words[at]);
    const std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());

    // The nesting is bounded, so recursion over its levels is too.
    auto runLevel = [&](auto& self, size_t level) -> CommandResult {
        CommandResult all;
        for (long long i = 0; i < counts[level]; ++i) {
            CommandResult once = level + 1 < counts.size() ? self(self, level + 1) : (*command)(*this, args);
            // With a stream attached, the innermost level has already written its text and outer
            // levels get an empty string, so nothing is printed twice. Without one, the text is
            // gathered and handed up to the caller.
            if (out_ != nullptr) {
                *out_ << once.output;
                if (interactive_) out_->flush();
            } else {
                all.output += once.output;
            }
            if (!once.ok()) {
                // Each level adds its own pass, counted from 1, so a failure in the first inner
                // pass of the second outer one reads "repeat 2: repeat 1: " and the reason.
                all.error = "repeat " + std::to_string(i + 1) + ": " + once.error;
                return all;
            }
        }
        return all;
    };
    return runLevel(runLevel, 0);
}

CommandResult ScriptRunner::runLine(std::string_view line) {
    const ParsedLine parsed = parseLine(line);
    if (!parsed.error.empty()) return {parsed.error, ""};
    return runWords(parsed.words);
}

int ScriptRunner::runStream(std::istream& in, std::ostream& out, std::ostream& errors, bool interactive) {
    // What `repeat` prints goes out as each command prints it, not when the line is done.
    struct Sink {
        ScriptRunner& runner;
        Sink(ScriptRunner& r, std::ostream& out, bool interactive) : runner(r) {
            runner.out_ = &out;
            runner.interactive_ = interactive;
        }
        // Runs on every way out of runStream, so a later repeat does not write to a stream that
        // may be gone.
        ~Sink() { runner.out_ = nullptr; }
    } sink(*this, out, interactive);
    app::LineReader lines(in, kMaxLineBytes);
    std::string line;
    for (;;) {
        const app::LineReader::Result read = lines.next(line);
        if (read == app::LineReader::Result::End) return 0;
        const long long number = lines.lineNumber();
        if (read == app::LineReader::Result::Failed) {
            errors << "line " << number << ": the script could not be read" << std::endl;
            return 1;
        }
        if (read == app::LineReader::Result::TooLong) {
            errors << "line " << number << ": too long (more than " << kMaxLineBytes << " bytes)"
                   << std::endl;
            return 1;
        }
        const CommandResult result = runLine(line);
        // Output goes out before the error is looked at, so what a failing command printed first
        // is still seen.
        out << result.output;
        if (interactive) out.flush();
        if (!result.ok()) {
            errors << "line " << number << ": " << settings::oneLine(result.error) << std::endl;
            return 1;
        }
    }
}

// Gives 2 when the script cannot be opened, and otherwise what runStream gives: 0 at the end of
// the script, 1 for a line that failed.
int runScriptFile(ScriptRunner& runner, const std::string& path) {
    if (path == "-") return runner.runStream(std::cin, std::cout, std::cerr, true);
    std::error_code error;
    // Some platforms let a folder be opened as a file and fail only on reading, so it is turned
    // away here with a clearer message. If the check itself fails it gives false, and the open
    // below decides.
    if (std::filesystem::is_directory(path, error)) {
        settings::reportLine("supermarket: the script " + path + " is a folder, not a file");
        return 2;
    }
    std::ifstream file(path);
    if (!file) {
        settings::reportLine("supermarket: cannot read the script " + path);
        return 2;
    }
    return runner.runStream(file, std::cout, std::cerr, false);
}

} // namespace script
