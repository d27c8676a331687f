#pragma once

namespace app {

class GameHost;
struct Options;
class ReplayFile;

// `supermarket` without --headless: opens the window and plays until it is closed (or for
// --seconds). With --script the script runs in the window instead, with its `shot FILE`
// command (after the replay's frames, with `replay`). With --record the device events are
// written to that file. With --screenshot FILE the last frame is saved there on the way out.
// Returns the process's exit code: 1 when no window can be opened.
int runWindowed(GameHost& host, const Options& options, ReplayFile* replay = nullptr);

} // namespace app
