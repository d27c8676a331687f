#include "app/DataFolder.h"

#include <SDL.h>

namespace app {

std::filesystem::path dataFolder(const std::optional<std::string>& override) {
    if (override) return *override;
    if (char* pref = SDL_GetPrefPath("Quill", "Supermarket")) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return folder;
    }
    // No user folder could be had: the working folder still lets the game keep its progress.
    return std::filesystem::current_path() / "supermarket-data";
}

std::filesystem::path settingsFile(const std::filesystem::path& folder) {
    return folder / "settings.sqlite";
}

} // namespace app
