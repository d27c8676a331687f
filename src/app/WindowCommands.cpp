/*
 * Binds a script runner to an open window: the runner gets the window's size, pointer state and
 * frame step, and two commands that draw without stepping the game. The callbacks hold references
 * to the session, so it must outlive the runner.
 */
#include "app/WindowCommands.h"

#include "app/WindowedSession.h"
#include "app/script/ScriptRunner.h"

namespace app {

void addWindowCommands(script::ScriptRunner& runner, WindowedSession& session) {
    runner.setWindow({[&session] { return session.windowSize(); },
                      [&session] { return session.pointerCaptured(); },
                      [&session] { session.frame(app::GameHost::kFixedFrame); }});
    runner.addCommand("shot", [&session](script::ScriptRunner&, const std::vector<std::string>& args) {
        // The first string of a CommandResult carries the error text; an empty result is returned
        // on success.
        if (args.size() != 1 || args[0].empty()) return script::CommandResult{"usage: shot FILE", ""};
        std::string error;
        if (!session.saveScreenshot(args[0], error)) return script::CommandResult{"shot: " + error, ""};
        return script::CommandResult{};
    });
    runner.addCommand("show", [&session](script::ScriptRunner&, const std::vector<std::string>& args) {
        if (!args.empty()) return script::CommandResult{"usage: show", ""};
        session.present();
        return script::CommandResult{};
    });
}

} // namespace app
