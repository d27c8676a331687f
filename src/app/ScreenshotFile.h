#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace app {

// Reads an environment variable: empty when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;
std::string processEnvironment(const char* name);

// The user's pictures folder as xdg-user-dir finds it: $XDG_PICTURES_DIR, else the one that
// user-dirs.dirs (in $XDG_CONFIG_HOME or ~/.config) names, else ~/Pictures. Empty where no home
// folder is known.
std::filesystem::path picturesFolder(const EnvironmentLookup& environment = processEnvironment);

// The folder the screenshot key saves into: the pictures folder, made if it is missing, or the
// data folder where it cannot be.
std::filesystem::path screenshotFolder(const std::filesystem::path& pictures,
                                       const std::filesystem::path& data);

// A path in `folder` that no file has yet: supermarket-YYYYMMDD-HHMMSS-N.png in local time,
// N counting from 1 among the pictures of that second.
std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, std::time_t when);

} // namespace app
