// Where the window opens: its size kept where it fits the display's usable area with its frame,
// shrunk side by side where it does not, and centred with the frame inside the area.
#include "platform/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using render::FrameBorders;
using render::placeWindow;
using render::ScreenBox;

TEST(WindowPlacement, FitsTheWindowAndItsFrameIntoTheUsableArea) {
    struct Case {
        const char* what;
        int width, height;
        ScreenBox usable;
        FrameBorders frame;
        ScreenBox placed;
    };
    const Case cases[] = {
        {"fits as it is", 1280, 720, {0, 0, 1920, 1080}, {}, {320, 180, 1280, 720}},
        {"a phone-sized screen", 1280, 720, {0, 0, 844, 390}, {}, {0, 0, 844, 390}},
        {"exactly the screen", 1280, 720, {0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        {"too tall only", 1280, 720, {0, 0, 1920, 600}, {}, {320, 0, 1280, 600}},
        // A panel at the top takes 30 rows, the frame a 28-row title and 2 columns a side.
        {"frame and panel", 1280, 720, {0, 30, 1280, 690}, {28, 2, 2, 2}, {2, 58, 1276, 660}},
        {"frame on a large screen", 1280, 720, {0, 30, 1920, 1050}, {28, 2, 2, 2}, {320, 208, 1280, 720}},
        // A second display to the right of the first.
        {"second display", 800, 600, {1920, 0, 1024, 768}, {}, {2032, 84, 800, 600}},
        {"a frame wider than the display", 1280, 720, {0, 0, 100, 100}, {0, 80, 0, 80}, {80, 0, 1, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenBox placed = placeWindow(c.width, c.height, c.usable, c.frame);
        EXPECT_EQ(placed, c.placed) << placed.x << "," << placed.y << " " << placed.width << "x"
                                    << placed.height;
        // The frame lies inside the usable area wherever the window fits it at all.
        if (placed.width > 1) {
            EXPECT_GE(placed.x - c.frame.left, c.usable.x);
            EXPECT_LE(placed.x + placed.width + c.frame.right, c.usable.x + c.usable.width);
            EXPECT_GE(placed.y - c.frame.top, c.usable.y);
            EXPECT_LE(placed.y + placed.height + c.frame.bottom, c.usable.y + c.usable.height);
        }
    }
}

} // namespace
