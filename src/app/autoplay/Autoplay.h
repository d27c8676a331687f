#pragma once

#include <ostream>

namespace app {
class GameHost;
}

namespace autoplay {

// Plays a new installation through the guided sequence with a player's hands only (the script
// commands press, slider, type, look, goto, tap, pick, drop, drop-on): the registration, the
// first batch, the crackers batch and a batch in stage 2. Run again on the same data it goes on
// from the stored stage. With `batches` > 0 it plays that many batches instead. Prints each new mission text
// and a closing summary to `out`; returns 0, or prints the step it could not get past to `errors` and
// returns 1.
int run(app::GameHost& host, int batches, std::ostream& out, std::ostream& errors);

// The closing line of a played game: coins, stage, stock markers, sales, batches, the player's
// names and the game time.
void printSummary(std::ostream& out, int sales, int batches, double gameTime);

} // namespace autoplay
