/*
 * Reads the total memory once, at construction, and passes web addresses that isOpenableUrl()
 * accepts to a replaceable opener. The default constructor delegates to the other one with the SDL
 * opener.
 */
#include "platform/device/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace device {

namespace {
int readTotalMemoryMB() {
    std::ifstream file("/proc/meminfo");
    if (!file) return 0;
    std::stringstream text;
    text << file.rdbuf();
    return parseMemTotalMB(text.str());
}
// SDL starts the desktop's opener (xdg-open on Linux) itself, without a shell.
bool openWithSystem(std::string_view url) {
    // A string_view need not end in a null character, which SDL_OpenURL requires, hence the copy.
    const std::string address(url);
    return SDL_OpenURL(address.c_str()) == 0;
}
} // namespace

int parseMemTotalMB(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = 0;
    while (at < meminfo.size()) {
        // find() gives npos on a last line without a newline; min() turns that into the end of the
        // text.
        const size_t end = std::min(meminfo.find('\n', at), meminfo.size());
        std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long long kilobytes = 0;
        size_t digits = 0;
        // Stopping at 15 digits keeps the sum within long long.
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9' && digits < 15) {
            kilobytes = kilobytes * 10 + (line[digits] - '0');
            ++digits;
        }
        if (digits == 0) return 0;
        const long long megabytes = kilobytes / 1024;
        // "MemTotal: 16384000 kB" gives 16000; larger results stop at the int maximum.
        return megabytes > 0x7fffffff ? 0x7fffffff : static_cast<int>(megabytes);
    }
    return 0;
}

DesktopDevice::DesktopDevice() : DesktopDevice(openWithSystem) {}

DesktopDevice::DesktopDevice(UrlOpener opener)
    : totalMemoryMB_(readTotalMemoryMB()), opener_(std::move(opener)) {}

bool DesktopDevice::openUrl(std::string_view url) {
    // Calling an empty std::function would throw, so it counts as not opened.
    if (!isOpenableUrl(url) || !opener_) return false;
    return opener_(url);
}

} // namespace device
