#pragma once

#include "app/GameHost.h"

namespace app {

// Steps the game on the fixed frame clock for a number of seconds.
int runHeadless(GameHost& host, double seconds);

// The autoplay by hand without a window: its device events go through SDL's event queue and
// the same input road as a window's, on the fixed frame clock.
int runByHandHeadless(GameHost& host, const Options& options);

} // namespace app
