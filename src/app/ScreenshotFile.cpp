/*
 * Finds where a screenshot goes: the user's pictures folder, a folder that can be used, and a file
 * name not yet taken. The three steps are separate, each taking the result of the one before as an
 * argument. Environment variables come in through a lookup function, so a caller can supply its
 * own values. An empty path means "not found" and leads on to the next choice.
 */
#include "app/ScreenshotFile.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace app {

namespace {

// A folder as user-dirs.dirs writes it: "$HOME/Pictures" or an absolute path, in double quotes.
std::filesystem::path userDirsValue(std::string_view value, const std::string& home) {
    // The length test is for a lone quote mark, which is both first and last character.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    // With a home of /home/user, "$HOME/Pictures" becomes /home/user/Pictures.
    if (value.substr(0, 5) == "$HOME") {
        if (home.empty()) return {};
        value.remove_prefix(5);
        return std::filesystem::path(home + std::string(value));
    }
    if (value.empty() || value.front() != '/') return {};
    return std::filesystem::path(value);
}

// The first line that starts with the key decides, even if its value turns out unusable. A file
// that cannot be opened gives no lines and so an empty path.
std::filesystem::path fromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(kKey, 0) != 0) continue;
        return userDirsValue(std::string_view(line).substr(kKey.size()), home);
    }
    return {};
}

} // namespace

std::string processEnvironment(const char* name) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read on the main thread, which alone sets variables
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path picturesFolder(const EnvironmentLookup& environment) {
    const std::string home = environment("HOME");
    // A relative path is passed over, here and for the config folder below.
    if (const std::string named = environment("XDG_PICTURES_DIR"); !named.empty() && named.front() == '/')
        return named;
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
    if (!config.empty()) {
        if (std::filesystem::path listed =
                fromUserDirs(std::filesystem::path(config) / "user-dirs.dirs", home);
            !listed.empty())
            return listed;
    }
    if (home.empty()) return {};
    return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path screenshotFolder(const std::filesystem::path& pictures,
                                       const std::filesystem::path& data) {
    std::error_code error;
    if (!pictures.empty()) {
        std::filesystem::create_directories(pictures, error);
        if (!error && std::filesystem::is_directory(pictures, error)) return pictures;
    }
    std::filesystem::create_directories(data, error);
    // Returned whether or not it could be made.
    return data;
}

// Nothing is created here, so two calls within a second give the same path unless the first
// picture was written in between.
std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // When strftime returns 0 the buffer's contents are unspecified, so it is emptied before use.
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) stamp[0] = '\0';
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path path =
            folder / ("supermarket-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
        // A folder that cannot be looked into fails at the write, with its reason.
        if (!std::filesystem::exists(path, error) || error) return path;
    }
}

} // namespace app
