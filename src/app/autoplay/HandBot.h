#pragma once

#include "app/autoplay/Hand.h"

#include <ostream>

namespace app {
class GameHost;
}

namespace autoplay {

// Plays like the autoplay (the registration, the first batch, the crackers batch, a batch in
// stage 2, or `batches` batches; the same summary line), with a player's eyes and hands only:
// it reads the mission text, the reticle's target and the widgets and objects where they show
// on the screen, walks with the movement controls, turns until the reticle rests on what it
// wants and clicks or taps. Every output is a device event (see Hand). When it cannot go on
// for 60 s of game time it prints one line saying where it stands and returns 1.
int runByHand(app::GameHost& host, Device device, HandRig rig, int batches, std::ostream& out,
              std::ostream& errors);

} // namespace autoplay
