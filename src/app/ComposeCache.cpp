/*
 * Names a Compose cache folder to Xlib through the environment on desktop Linux, and does nothing
 * on other platforms.
 */
#include "app/ComposeCache.h"

#include <cstdlib>
#include <system_error>

namespace app {

void useComposeCache(const std::filesystem::path& dataFolder) {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (std::getenv("XCOMPOSECACHE") != nullptr || std::getenv("HOME") == nullptr) return;
    if (std::filesystem::exists(std::filesystem::path(std::getenv("HOME")) / ".compose-cache")) return;
    const std::filesystem::path folder = dataFolder / "compose-cache";
    // Collecting the error here keeps a folder that cannot be created from throwing and stopping
    // the start.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return; // Xlib parses the file as it always did
    setenv("XCOMPOSECACHE", folder.c_str(), 0);
#else
    (void)dataFolder;
#endif
}

} // namespace app
