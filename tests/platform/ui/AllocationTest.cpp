// Counts heap allocations in this test binary, to hold the per-frame widget queries to none.
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Allocation, HitTestPressAndWarmDrawListAllocateNothing) {
    eng::World world;
    auto& canvas = world.createObject("Canvas").addComponent<ui::Panel>();
    for (int i = 0; i < 20; ++i) {
        eng::SceneObject& row = world.createObject("Row", &canvas.object());
        auto& button = row.addComponent<ui::Button>();
        // The last argument puts the rectangle's own bottom left corner at the offset, so button i
        // starts at x = 60i. Button 3 covers 180 to 230, which is where the press at x 190 lands.
        button.rect = ui::RectLayout::anchored({0.0f, 0.0f}, {50.0f, 20.0f}, {60.0f * i, 0.0f}, {0.0f, 0.0f});
        world.createObject("Caption", &row).addComponent<ui::TextLabel>().text = "Order a box of stock";
    }
    auto& slider = world.createObject("Slider", &canvas.object()).addComponent<ui::Slider>();
    // Hangs from the top left corner and covers y 700 to 720 on a screen 720 high, so the press at
    // (100, 710) hits its middle.
    slider.rect = ui::RectLayout::anchored({0.0f, 1.0f}, {200.0f, 20.0f}, {0.0f, 0.0f}, {0.0f, 1.0f});
    int clicks = 0;
    canvas.object().child(3)->getComponent<ui::Button>()->onClick.addListener([&clicks] { ++clicks; });
    std::vector<ui::DrawItem> list;
    ui::collectDrawList(world, list); // grows the list once

    const size_t before = bench::allocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        ui::collectDrawList(world, list);
        EXPECT_NE(ui::hitTest(world, {190.0f, 10.0f}), nullptr);
        ui::press(world, {190.0f, 10.0f});
        ui::press(world, {100.0f, 710.0f});
    }
    // The assertion inside the loop is counted too, so it must not allocate when it passes.
    EXPECT_EQ(bench::allocationCount() - before, 0u);
    // Shows that the counted presses really reached the button and the slider; presses that missed
    // might allocate nothing either.
    EXPECT_EQ(clicks, 10);
    EXPECT_GT(slider.value(), 0.0f);
}

} // namespace
