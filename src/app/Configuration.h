#pragma once

#include <string>
#include <vector>

namespace app {

// Applies the --set KEY=VALUE settings of the command line to the subsystems they belong to.
// Returns an error naming the first setting that is unknown or not acceptable.
std::string applySettings(const std::vector<std::string>& settings);

// The keys --set understands, one line each, for --help.
std::string settingsHelp();

} // namespace app
