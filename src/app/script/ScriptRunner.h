#pragma once

#include "app/script/WindowSpace.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {
class GameHost;
}

namespace script {

// What one command did: an error ends a script. `output` is what it printed: whole lines, each
// ending in a newline (a repeated command prints every time).
struct CommandResult {
    std::string error;
    std::string output;
    bool ok() const { return error.empty(); }
};

// A result that prints `text` as exactly one line: control characters in it (a line break
// inside a label) show as '?', so that a program reading a line per print stays in step.
CommandResult printLine(std::string_view text);

// A result that ends the script with `reason`.
CommandResult fail(std::string reason);

// Runs command lines against a running game on the fixed frame clock. See docs/scripting.md.
class ScriptRunner {
public:
    using Command = std::function<CommandResult(ScriptRunner&, const std::vector<std::string>& args)>;

    explicit ScriptRunner(app::GameHost& host);

    CommandResult runLine(std::string_view line);
    CommandResult runWords(const std::vector<std::string>& words);
    // Runs every line; returns 0 when all succeeded and the stream was read to its end, else
    // prints "line N: reason" to `errors` and returns 1 (also for a line longer than kMaxLineBytes).
    // Output is written as each command makes it, also each run of a repeated command; with
    // `interactive` it is flushed then.
    int runStream(std::istream& in, std::ostream& out, std::ostream& errors, bool interactive);

    // Advances the game by whole frames of the fixed clock.
    void stepFrames(long long frames);
    app::GameHost& host() { return host_; }

    // The window a script runs in, asked whenever `dump` looks: its size in the coordinates of
    // its mouse events, and whether it holds the pointer. Without one, rectangles are in layout
    // pixels and no pointer is held. `frame`, when given, runs each of the script's frames (the
    // window reads its events, steps the game and shows it); otherwise the game steps alone.
    struct Window {
        std::function<eng::Vec2()> size;
        std::function<bool()> pointerCaptured;
        std::function<void()> frame;
    };
    void setWindow(Window window) { window_ = std::move(window); }
    WindowSpace windowSpace() const;
    bool pointerCaptured() const { return window_.pointerCaptured && window_.pointerCaptured(); }

    // Adds or replaces a command (other layers contribute theirs: player hands, ads).
    void addCommand(std::string name, Command command);

    // How many `repeat`s one line may nest.
    static constexpr size_t kMaxRepeatNesting = 16;
    // The longest line a script may have, in bytes.
    static constexpr size_t kMaxLineBytes = 1 << 20;

private:
    const Command* findCommand(std::string_view name) const;
    // `repeat N [repeat M ...] COMMAND ARGS...`: the counts and the command are read once, then
    // the command runs with the same arguments every time.
    CommandResult runRepeat(const std::vector<std::string>& words);

    app::GameHost& host_;
    Window window_;
    std::vector<std::pair<std::string, Command>> commands_;
    // While runStream runs: where a repeated command's output goes at once (flushed when interactive).
    std::ostream* out_ = nullptr;
    bool interactive_ = false;
};

// Runs the script file at `path`, or standard input for "-" (interactively). Returns the exit
// code: 0, 1 when a line failed or the script could not be read to its end, 2 when `path` is
// not a readable file.
int runScriptFile(ScriptRunner& runner, const std::string& path);

} // namespace script
