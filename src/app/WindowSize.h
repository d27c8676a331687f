#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace render {
struct WindowOptions;
}

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size the window had when the game last closed, kept in the settings store as "WxH".
inline constexpr const char* kWindowSizeKey = "platform.window.size";
inline constexpr int kLargestWindowSide = 16384;

// "1000x600": each side a whole number from the smallest window's side up to kLargestWindowSide.
std::optional<WindowSize> parseWindowSize(std::string_view text);
std::string windowSizeText(WindowSize size);
// What --window takes, for its error message.
std::string windowSizeRange();

// The window's size and whether it is fitted to the display: the size the command line named
// as it is, else the last size kept in the store, else the game's own; either of those shrunk
// to the display where it would not fit. A kept size that is no size is ignored.
void chooseWindowSize(const std::optional<WindowSize>& named, render::WindowOptions& options);
// Keeps the window's size for the next start.
void keepWindowSize(WindowSize size);

} // namespace app
