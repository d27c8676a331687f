#pragma once

namespace render {

// A rectangle of the desktop in screen coordinates, origin top left.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenBox&) const = default;
};

// The frame a window manager draws around a window, in screen coordinates.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The smallest window the game lays out for; a display smaller still gets the whole display.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 180;

// Where a window of the wanted size goes on a display whose usable area (the desktop less its
// panels) is `usable`: as large as wanted where that fits with its frame, shrunk on each side
// where it does not, and centred in the area with its frame inside it.
ScreenBox placeWindow(int wantedWidth, int wantedHeight, const ScreenBox& usable,
                      const FrameBorders& borders);

} // namespace render
