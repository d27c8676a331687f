#pragma once

namespace script {
class ScriptRunner;
}

namespace app {

class WindowedSession;

// The commands a script gets when it runs in the window (and `dump` gives rectangles in the
// window's pixels and whether the window holds the pointer):
//   shot FILE    draws the current frame and saves it as PNG
//   show         draws the current frame to the window (a person watching sees the script)
void addWindowCommands(script::ScriptRunner& runner, WindowedSession& session);

} // namespace app
