#pragma once

#include "app/GameHost.h"

namespace app {

// Steps the game on the fixed frame clock for a number of seconds.
int runHeadless(GameHost& host, double seconds);

} // namespace app
