/*
 * Checks how script::WindowSpace scales a rectangle from the 1280x720 layout, whose y runs up from
 * the bottom, to whole window pixels counted from the top left.
 */
#include "app/script/WindowSpace.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSpace, LayoutRectanglesBecomeWindowPixelsFromTheTopLeft) {
    struct Case {
        eng::Vec2 window;
        ui::Rect layout;
        script::WindowBox box;
    };
    // At 1920x1080 the scale is 1.5, so the top edge at 700 becomes (720 - 700) * 1.5 = 30.
    const Case cases[] = {
        {{1280, 720}, {{100, 620}, {200, 700}}, {100, 20, 100, 80}},
        {{1920, 1080}, {{100, 620}, {200, 700}}, {150, 30, 150, 120}},
        {{640, 360}, {{0, 0}, {1280, 720}}, {0, 0, 640, 360}},
        // Edges round on their own, so neighbours stay neighbours: 0..33.3 and 33.3..66.7.
        {{1000, 720}, {{0, 0}, {42.6f, 10}}, {0, 710, 33, 10}},
        {{1000, 720}, {{42.6f, 0}, {85.2f, 10}}, {33, 710, 34, 10}},
    };
    for (const Case& c : cases) {
        const script::WindowSpace space{{1280, 720}, c.window};
        EXPECT_EQ(space.toWindow(c.layout), c.box) << c.window.x << "x" << c.window.y;
    }
}

} // namespace
