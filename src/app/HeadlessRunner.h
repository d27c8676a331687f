#pragma once

#include "app/GameHost.h"

namespace app {

// Steps the game on the fixed frame clock for a number of seconds.
int runHeadless(GameHost& host, double seconds);

// The autoplay by hand without a window: its device events go through SDL's event queue and
// the same input road as a window's, on the fixed frame clock.
// With --record its events are written to that file; --script runs once the bot is done.
int runByHandHeadless(GameHost& host, const Options& options);

class ReplayFile;
// Plays the recording's events on the fixed frame clock, each before the frame it was read in,
// for as many frames as the recorded run stepped; prints the summary line (with the counts the
// recording kept), then runs --script if there is one. Returns the exit code: 2 when damage
// in the recording ended the replay.
int replayHeadless(GameHost& host, ReplayFile& recording, const Options& options);

} // namespace app
