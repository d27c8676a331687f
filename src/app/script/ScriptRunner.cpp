#include "app/script/ScriptRunner.h"

#include "app/GameHost.h"
#include "app/script/AdsCommands.h"
#include "app/script/ScriptParser.h"

namespace script {

ScriptRunner::ScriptRunner(app::GameHost& host) : host_(host) {
    addCoreCommands(*this);
    addPlayerCommands(*this);
    addAdsCommands(*this);
}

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
    for (long long i = 0; i < frames; ++i)
        host_.step(app::GameHost::kFixedFrame);
}

CommandResult ScriptRunner::runWords(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    for (auto& [name, command] : commands_) {
        if (name == words[0]) return command(*this, std::vector<std::string>(words.begin() + 1, words.end()));
    }
    return {"unknown command '" + words[0] + "'", ""};
}

CommandResult ScriptRunner::runLine(std::string_view line) {
    const ParsedLine parsed = parseLine(line);
    if (!parsed.error.empty()) return {parsed.error, ""};
    return runWords(parsed.words);
}

int ScriptRunner::runStream(std::istream& in, std::ostream& out, std::ostream& errors, bool interactive) {
    std::string line;
    long long number = 0;
    while (std::getline(in, line)) {
        ++number;
        const CommandResult result = runLine(line);
        if (!result.output.empty()) out << result.output << '\n';
        if (interactive) out.flush();
        if (!result.ok()) {
            errors << "line " << number << ": " << result.error << std::endl;
            return 1;
        }
    }
    return 0;
}

} // namespace script
