#pragma once

#include "app/Options.h"

namespace app {

// Starts the game in the page and returns at once: the data folder is mounted on IndexedDB and
// read back, then the window (the page's canvas, WebGL2) opens and the browser's animation
// frames drive the game, one game frame each.
void startInBrowser(const Options& options);

} // namespace app
