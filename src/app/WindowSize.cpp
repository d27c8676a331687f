/*
 * Reads and writes window sizes as text such as "1280x720", and picks the size a window opens
 * with. The command line, the settings store and the range shown to the player share the same
 * limits, because stored sizes pass through parseWindowSize as well.
 */
#include "app/WindowSize.h"

#include "platform/render/Window.h"
#include "platform/render/WindowPlacement.h"
#include "platform/settings/SettingsStore.h"

#include <charconv>

namespace app {

namespace {

// `out` may be overwritten even when the result is false.
bool parseSide(std::string_view text, int smallest, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= smallest && out <= kLargestWindowSide;
}

} // namespace

// Splits at the first x, so "800x600x2" fails on its second side, "600x2".
std::optional<WindowSize> parseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    WindowSize size;
    if (!parseSide(text.substr(0, x), render::kMinimumWindowWidth, size.width) ||
        !parseSide(text.substr(x + 1), render::kMinimumWindowHeight, size.height))
        return std::nullopt;
    return size;
}

std::string windowSizeText(WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string windowSizeRange() {
    return "WIDTHxHEIGHT from " +
           windowSizeText({render::kMinimumWindowWidth, render::kMinimumWindowHeight}) + " to " +
           windowSizeText({kLargestWindowSide, kLargestWindowSide});
}

void chooseWindowSize(const std::optional<WindowSize>& named, render::WindowOptions& options) {
    if (named) {
        options.width = named->width;
        options.height = named->height;
        options.fitDisplay = false;
        return;
    }
    // Without a readable stored size, the width and height already in `options` stay.
    options.fitDisplay = true;
    if (const auto kept = parseWindowSize(settings::store().getString(kWindowSizeKey))) {
        options.width = kept->width;
        options.height = kept->height;
    }
}

void keepWindowSize(WindowSize size) {
    // A size outside the limits is dropped, and the one stored before remains.
    if (!parseWindowSize(windowSizeText(size))) return;
    settings::store().setString(kWindowSizeKey, windowSizeText(size));
}

} // namespace app
