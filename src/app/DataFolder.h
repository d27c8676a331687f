#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The folder that holds the saved game: --data-dir when given, otherwise the user's data folder
// for this app (XDG on Linux, the app's private folder on phones).
std::filesystem::path dataFolder(const std::optional<std::string>& override);
std::filesystem::path settingsFile(const std::filesystem::path& folder);

} // namespace app
