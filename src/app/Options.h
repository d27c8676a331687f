#pragma once

#include "app/WindowSize.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of the game binary.
struct Options {
    bool headless = false;
    bool help = false;
    bool verbose = false;
    std::optional<double> seconds;      // headless: run this long, then exit
    int scene = 0;                      // the scene to start in
    std::optional<std::string> dataDir; // where the settings store lives
    uint32_t seed = 1;
    std::string script; // a command script, "-" for standard input
    bool autoplay = false;
    int autoplayBatches = 0; // 0: until a batch of the last stage is done
    std::string byHand;      // the autoplay's device when it plays by hand: mouse, touch, pad or x11
    std::string shotsDir;    // in a window, by hand: a picture of each mission step goes here
    std::string screenshot;  // save the last frame as PNG
    std::string record;      // write the run's device events here
    std::string replay;      // play this recording's device events
    bool gles = false;
    std::optional<WindowSize> window; // the window's size as the player named it
    std::vector<std::string> extra;   // key=value options for subsystems (ads network, web addresses)
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line was understood
};

ParseResult parseOptions(int argc, const char* const* argv);
std::string usage();

} // namespace app
