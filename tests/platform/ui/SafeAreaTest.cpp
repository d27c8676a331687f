/*
 * Checks the part of the screen left free by covers such as banners, and how widgets use it.
 * uncoveredArea cuts a rectangle down until no cover overlaps it. In a world with margins,
 * top-level widgets lay out inside the safe area, while a backdrop that asks for the whole screen
 * gets it and passes it on to its children. The last test settles which widgets count as holding
 * the safe area.
 */
#include "platform/ui/SafeArea.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::Rect;

const Rect kScreen{{0.0f, 0.0f}, {1280.0f, 720.0f}};
// An adaptive banner along the top, a medium rectangle in the bottom-left corner.
const Rect kTopBanner{{0.0f, 630.0f}, {1280.0f, 720.0f}};
// Cutting this box away as a column costs 300 * 720 = 216000 square pixels, as a row 250 * 1280 =
// 320000, so the column goes and the area starts at x 300.
const Rect kCornerBox{{0.0f, 0.0f}, {300.0f, 250.0f}};

TEST(UncoveredArea, CutsEachCoverAwayAlongTheSideThatKeepsTheMostRoom) {
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        Rect expected;
    };
    const Case cases[] = {
        {"nothing on the screen", {}, kScreen},
        {"a full-width banner takes a band off the top", {kTopBanner}, {{0.0f, 0.0f}, {1280.0f, 630.0f}}},
        {"a box in a corner takes its column, the cheaper cut",
         {kCornerBox},
         {{300.0f, 0.0f}, {1280.0f, 720.0f}}},
        {"both", {kTopBanner, kCornerBox}, {{300.0f, 0.0f}, {1280.0f, 630.0f}}},
        {"a banner off the area changes nothing", {{{0.0f, 800.0f}, {100.0f, 900.0f}}}, kScreen},
        {"a banner that only touches the edge changes nothing",
         {{{0.0f, 720.0f}, {1280.0f, 800.0f}}},
         kScreen},
        {"a centred bottom banner", {{{480.0f, 0.0f}, {800.0f, 50.0f}}}, {{0.0f, 50.0f}, {1280.0f, 720.0f}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::uncoveredArea(kScreen, c.covers), c.expected) << c.what;
        const Rect area = ui::uncoveredArea(kScreen, c.covers);
        for (const Rect& cover : c.covers) {
            // A second check that does not lean on the expected values. The comparisons are
            // strict, so a cover that shares only an edge with the area does not overlap it.
            const bool overlap = area.min.x < cover.max.x && cover.min.x < area.max.x &&
                                 area.min.y < cover.max.y && cover.min.y < area.max.y;
            EXPECT_FALSE(overlap) << c.what;
        }
    }
}

TEST(UncoveredArea, ACoverOverTheWholeAreaLeavesAnEmptyOneNotAnInvertedOne) {
    const Rect area = ui::uncoveredArea(kScreen, std::vector<Rect>{kScreen});
    EXPECT_GE(area.width(), 0.0f);
    EXPECT_GE(area.height(), 0.0f);
    // A zero product means that at least one side has collapsed; the two checks above rule out a
    // negative one.
    EXPECT_EQ(area.width() * area.height(), 0.0f);
}

// Top-level widgets lay out in the world's safe area, backdrops in the whole screen; presses
// follow what is drawn.
TEST(SafeAreaLayout, TopLevelWidgetsKeepInsideTheMarginsAndBackdropsCoverTheScreen) {
    eng::World world; // 1280 x 720
    // The first margin is the left one and the last the top one, which leaves (300, 0) to (1280,
    // 630).
    world.setSafeMargins({300.0f, 0.0f, 0.0f, 90.0f});

    auto& coins = world.createObject("Coins").addComponent<ui::Image>();
    // Hung by its top-left corner from that of the safe area: x is 300 + 16 = 316, the top 630 -
    // 16 = 614, and the bottom 614 - 48 = 566.
    coins.rect = ui::RectLayout::anchored({0.0f, 1.0f}, {200.0f, 48.0f}, {16.0f, -16.0f}, {0.0f, 1.0f});
    auto& backdrop = world.createObject("Backdrop").addComponent<ui::Panel>();
    backdrop.coversWholeScreen = true;
    auto& inside = world.createObject("Inside", &backdrop.object()).addComponent<ui::Button>();
    inside.rect = ui::RectLayout::anchored({0.0f, 1.0f}, {100.0f, 40.0f}, {0.0f, 0.0f}, {0.0f, 1.0f});

    EXPECT_EQ(coins.screenRect(), (Rect{{316.0f, 566.0f}, {516.0f, 614.0f}}));
    EXPECT_EQ(backdrop.screenRect(), kScreen);
    // Nested widgets follow their parent, whatever their own flag says.
    EXPECT_EQ(inside.screenRect(), (Rect{{0.0f, 680.0f}, {100.0f, 720.0f}}));

    std::vector<ui::DrawItem> items;
    ui::collectDrawList(world, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].rect, coins.screenRect());
    // The point lies inside both the left and the top margin, yet the button is hit there because
    // it is drawn there.
    EXPECT_EQ(ui::hitTest(world, {50.0f, 700.0f}), &inside);

    // The margins hold while the screen changes its shape.
    world.setScreenSize({960.0f, 720.0f});
    // Margins are kept in pixels: the right edge follows the new width of 960, and the top stays
    // at 720 - 90 = 630.
    EXPECT_EQ(ui::safeArea(world), (Rect{{300.0f, 0.0f}, {960.0f, 630.0f}}));
}

TEST(SafeAreaHeld, OnlyAShownTopLevelWidgetThatHoldsItCounts) {
    eng::World world;
    eng::SceneObject& canvas = world.createObject("Canvas"); // no widget: its children are top-level
    auto& pause = world.createObject("Pause", &canvas).addComponent<ui::Panel>();
    pause.holdsSafeArea = true;
    auto& card = world.createObject("Card").addComponent<ui::Panel>();
    auto& nested = world.createObject("Nested", &card.object()).addComponent<ui::Panel>();
    nested.holdsSafeArea = true;

    EXPECT_TRUE(ui::safeAreaHeld(world));
    // With this panel off, the nested one still carries the flag and is still shown, so only its
    // place in the tree can make the answer false.
    pause.setEnabled(false);
    EXPECT_FALSE(ui::safeAreaHeld(world)) << "a nested widget's flag is ignored";
    pause.setEnabled(true);
    // The panel itself is enabled again; hiding an object above it is enough to stop it counting.
    canvas.setActive(false);
    EXPECT_FALSE(ui::safeAreaHeld(world));
}

} // namespace
