/*
 * Checks how widget layouts become screen rectangles, how a screen point finds the widget on top,
 * and how a press travels on from there. Each test builds a small widget tree in a fresh world,
 * with y growing upwards from the bottom edge. Drawing and hitting share one order, so the draw
 * list is compared with the hit results where sort order or giving way changes it. A press starts
 * at the hit widget and goes to something pressable at or above it in the tree, and the last tests
 * follow it into a slider and input fields.
 */
#include "platform/ui/HitTest.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using eng::Vec2;

struct HitTestTest : ::testing::Test {
    eng::World world; // 1280 x 720

    // Without a parent object the widget is top-level. The world owns what is made here; the
    // caller gets only a reference.
    template <class W> W& widget(const char* name, ui::RectLayout rect, eng::SceneObject* parent = nullptr) {
        W& w = world.createObject(name, parent).addComponent<W>();
        w.rect = rect;
        return w;
    }
    // A fixed box with its bottom-left corner at `corner` of the parent.
    static ui::RectLayout box(Vec2 corner, Vec2 size) {
        // The last argument is the point of the box that the offset places. At {0, 0} it is the
        // bottom-left corner; left out, as for the centred button below, it is the middle.
        return ui::RectLayout::anchored({0.0f, 0.0f}, size, corner, {0.0f, 0.0f});
    }
};

TEST_F(HitTestTest, AnchorsAndOffsetsResolveInsideTheParentRectangle) {
    // The right half of the screen, inset 10 px; inside it a 100 x 50 box centred, 20 px up.
    auto& half = widget<ui::Panel>("Half", {{0.5f, 0.0f}, {1.0f, 1.0f}, {10.0f, 10.0f}, {-10.0f, -10.0f}});
    eng::SceneObject& plain = world.createObject("Group", &half.object()); // no widget: transparent
    auto& centred = widget<ui::Button>(
        "Ok", ui::RectLayout::anchored({0.5f, 0.5f}, {100.0f, 50.0f}, {0.0f, 20.0f}), &plain);

    // Left edge: 0.5 * 1280 + 10 = 650. Right edge: 1280 - 10 = 1270. The vertical anchors span
    // the full height, so y runs from 10 to 710.
    EXPECT_EQ(half.screenRect(), (ui::Rect{{650.0f, 10.0f}, {1270.0f, 710.0f}}));
    // The middle of the half is (960, 360); 20 px up makes it (960, 380), and half of 100 x 50 to
    // each side gives these corners. The group between them has no widget and passes its parent's
    // rectangle through.
    EXPECT_EQ(centred.screenRect(), (ui::Rect{{910.0f, 355.0f}, {1010.0f, 405.0f}}));

    // Anchors scale with the screen but offsets stay in pixels: the left edge is now 0.5 * 640 +
    // 10 = 330.
    world.setScreenSize({640.0f, 360.0f});
    EXPECT_EQ(half.screenRect(), (ui::Rect{{330.0f, 10.0f}, {630.0f, 350.0f}}));
}

// A pad hung on a turned world object (a register's screen) is drawn flat on the screen; turns
// inside the widget tree still turn the picture.
TEST_F(HitTestTest, OnlyTurnsInsideTheWidgetTreeTurnThePicture) {
    eng::SceneObject& screen = world.createObject("RegisterScreen");
    screen.setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& pad = widget<ui::Panel>("Pad", box({0.0f, 0.0f}, {400.0f, 100.0f}), &screen);
    EXPECT_TRUE(pad.screenTurn().isIdentity());

    auto& arrow = widget<ui::Image>("Arrow", box({0.0f, 0.0f}, {20.0f, 20.0f}), &pad.object());
    arrow.object().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // A quarter turn about z carries the up direction to the left, from (0, 1) to (-1, 0). The
    // tolerance is there because the sine and cosine of 90 degrees do not come out exact in float.
    const Vec2 up = arrow.screenTurn().apply({0.0f, 1.0f});
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
}

TEST_F(HitTestTest, TopMostTargetWinsByDrawOrder) {
    // The point (175, 175) lies in all four boxes, since the child ends at 200 and the later root
    // starts at 150. The label is added last and covers the whole panel, yet must not take the
    // hit.
    auto& back = widget<ui::Panel>("Back", box({0.0f, 0.0f}, {400.0f, 400.0f}));
    auto& child = widget<ui::Button>("Child", box({0.0f, 0.0f}, {200.0f, 200.0f}), &back.object());
    auto& laterRoot = widget<ui::Button>("Later", box({150.0f, 150.0f}, {100.0f, 100.0f}));
    auto& label = widget<ui::TextLabel>("Label", box({0.0f, 0.0f}, {400.0f, 400.0f})); // not a target

    EXPECT_EQ(ui::hitTest(world, {300.0f, 300.0f}), &back);
    EXPECT_EQ(ui::hitTest(world, {50.0f, 50.0f}), &child);       // children above parents
    EXPECT_EQ(ui::hitTest(world, {175.0f, 175.0f}), &laterRoot); // later siblings above earlier
    EXPECT_EQ(ui::hitTest(world, {500.0f, 500.0f}), nullptr);
    EXPECT_EQ(ui::hitTest(world, {400.0f, 10.0f}), nullptr); // right edge is outside
    (void)label;
    // A const world gives the same widgets, as const ones.
    const eng::World& readOnly = world;
    static_assert(std::is_same_v<decltype(ui::hitTest(readOnly, {})), const ui::Widget*>);
    EXPECT_EQ(ui::hitTest(readOnly, {50.0f, 50.0f}), &child);
    EXPECT_EQ(ui::hitTest(readOnly, {175.0f, 175.0f}), &laterRoot);

    // From here the winner at (175, 175) is taken away step by step: first by hiding its object,
    // then by clearing only its target flag, until the panel at the back is left.
    laterRoot.object().setActive(false);
    EXPECT_EQ(ui::hitTest(world, {175.0f, 175.0f}), &child);
    child.raycastTarget = false;
    EXPECT_EQ(ui::hitTest(world, {175.0f, 175.0f}), &back);
    back.object().setActive(false); // hides its child too
    EXPECT_EQ(ui::hitTest(world, {50.0f, 50.0f}), nullptr);
}

TEST_F(HitTestTest, SortOrderLiftsATopLevelWidgetAboveLaterOnes) {
    auto& overlay = widget<ui::Panel>("Overlay", ui::RectLayout::fill()); // e.g. a kept-alive countdown
    auto& button = widget<ui::Button>("Menu", ui::RectLayout::fill(), &overlay.object());
    auto& later = widget<ui::Button>("SceneButton", ui::RectLayout::fill());
    EXPECT_EQ(ui::hitTest(world, {5.0f, 5.0f}), &later);
    overlay.sortOrder = 10;
    button.sortOrder = -100; // ignored below the top level
    // The nested button rises with its parent: the overlay's 10 beats the later button's default,
    // and the button's own -100 plays no part.
    EXPECT_EQ(ui::hitTest(world, {5.0f, 5.0f}), &button);

    std::vector<ui::DrawItem> list;
    ui::collectDrawList(world, list);
    ASSERT_EQ(list.size(), 3u);
    // The list runs from back to front, so its last entry is the widget that the hit test
    // returned.
    EXPECT_EQ(list[0].widget, &later);
    EXPECT_EQ(list[1].widget, &overlay);
    EXPECT_EQ(list[2].widget, &button);
}

// A panel that gives way on a short screen: neither it nor its button is drawn or hit while the
// other panel shows there; on a tall screen, or once the other panel is put away, both are back.
TEST_F(HitTestTest, AWidgetGivesWayOnAShortScreenWhileTheOtherShows) {
    auto& mission = widget<ui::Panel>("Mission", box({0.0f, 200.0f}, {400.0f, 100.0f}));
    // Offsets count from the panel's corner, so on the screen this button spans x 300 to 400 and y
    // 200 to 250, which takes in the tested point (350, 210).
    auto& ok = widget<ui::Button>("Ok", box({300.0f, 0.0f}, {100.0f, 50.0f}), &mission.object());
    auto& bill = widget<ui::Panel>("Bill", box({0.0f, 0.0f}, {400.0f, 100.0f}));
    // The panels do not overlap, with y from 200 to 300 against 0 to 100, so plain covering cannot
    // explain why the first one disappears.
    mission.givesWayTo = bill.object();
    const auto drawn = [&] {
        std::vector<ui::DrawItem> list;
        ui::collectDrawList(world, list);
        std::vector<const ui::Widget*> widgets;
        widgets.reserve(list.size());
        for (const ui::DrawItem& item : list)
            widgets.push_back(item.widget);
        return widgets;
    };
    const std::vector<const ui::Widget*> all{&mission, &ok, &bill};
    const std::vector<const ui::Widget*> billOnly{&bill};

    struct Case {
        const char* name;
        Vec2 screen;
        bool billShown;
        bool missionShown;
    };
    for (const Case& c : {Case{"tall, bill up", {1280.0f, 720.0f}, true, true},
                          Case{"short, bill up", {1040.0f, 487.5f}, true, false},
                          Case{"short, bill away", {1040.0f, 487.5f}, false, true}}) {
        SCOPED_TRACE(c.name);
        world.setScreenSize(c.screen);
        bill.object().setActive(c.billShown);
        EXPECT_EQ(ui::hitTest(world, {350.0f, 210.0f}), c.missionShown ? &ok : nullptr);
        std::vector<const ui::Widget*> expected = c.missionShown ? all : billOnly;
        // The bill is last in draw order, so dropping the last entry leaves the mission panel and
        // its button.
        if (!c.billShown) expected.pop_back();
        EXPECT_EQ(drawn(), expected);
        EXPECT_TRUE(mission.object().activeSelf()); // stepping aside changes no state
    }
}

TEST_F(HitTestTest, PressGoesToTheSelectableAboveTheHitWidget) {
    auto& button = widget<ui::Button>("Play", box({100.0f, 100.0f}, {200.0f, 80.0f}));
    auto& caption = widget<ui::TextLabel>("Caption", ui::RectLayout::fill(), &button.object());
    // Labels are not hit by default. Switching this on puts the caption in front of the button, so
    // the press has to climb to the parent.
    caption.raycastTarget = true;
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    const ui::PressResult result = ui::press(world, {150.0f, 120.0f});
    EXPECT_TRUE(result.pressed());
    // The result names the button that took the press, not the caption that was hit.
    EXPECT_EQ(result.widget, &button);
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    EXPECT_EQ(ui::press(world, {150.0f, 120.0f}).status, ui::PressStatus::NotInteractable);
    EXPECT_EQ(ui::press(world, {10.0f, 10.0f}).status, ui::PressStatus::NothingThere);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, PanelShownOverAButtonBlocksPressesToIt) {
    auto& button = widget<ui::Button>("Counter", ui::RectLayout::fill());
    auto& modal = widget<ui::Panel>("Pause", ui::RectLayout::fill());
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    // The panel comes later and fills the screen, so it takes the hit. A press does not fall
    // through to what lies beneath, and the result names the widget that blocked it.
    const ui::PressResult blocked = ui::press(world, {640.0f, 360.0f});
    EXPECT_EQ(blocked.status, ui::PressStatus::NotPressable);
    EXPECT_EQ(blocked.widget, &modal);
    modal.object().setActive(false);
    EXPECT_TRUE(ui::press(world, {640.0f, 360.0f}).pressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, PressOnSliderSetsTheValueFromTheXPosition) {
    auto& slider = widget<ui::Slider>("Price", box({100.0f, 0.0f}, {200.0f, 40.0f}));
    slider.setMaxValue(10.0f);
    // Starts at a value outside the slider's range, so a missing notification would show.
    float notified = -1.0f;
    slider.onValueChanged.addListener([&](float v) { notified = v; });

    // The track runs from x 100 to 300, so 150 is a quarter of the way: (150 - 100) / 200 * 10 =
    // 2.5. In the same way 299 gives 199 / 200 * 10 = 9.95.
    ui::press(world, {150.0f, 20.0f});
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(notified, 2.5f);
    ui::press(world, {299.0f, 20.0f});
    EXPECT_NEAR(slider.value(), 9.95f, 1e-5f);
    slider.setValueFromScreenX(1000.0f); // a drag past the end
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST_F(HitTestTest, PressFocusesAnInputFieldAndAPressElsewhereEndsTheEdit) {
    auto& name = widget<ui::InputField>("NameInput", box({0.0f, 0.0f}, {300.0f, 50.0f}));
    auto& store = widget<ui::InputField>("StoreInput", box({0.0f, 100.0f}, {300.0f, 50.0f}));
    std::vector<std::string> ended;
    name.onEndEdit.addListener([&](const std::string& text) { ended.push_back("name:" + text); });
    store.onEndEdit.addListener([&](const std::string& text) { ended.push_back("store:" + text); });

    ui::press(world, {10.0f, 10.0f});
    EXPECT_EQ(ui::focusedInputField(world), &name);
    name.insertText("Ann");
    // Focusing the second field ends the edit of the first, so "name:Ann" is recorded before
    // anything is typed into the store field.
    ui::press(world, {10.0f, 110.0f});
    EXPECT_EQ(ui::focusedInputField(world), &store);
    store.insertText("Corner");
    // Nothing lies at this point, and a press on empty screen still ends the edit.
    ui::press(world, {1000.0f, 600.0f});
    EXPECT_EQ(ui::focusedInputField(world), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"name:Ann", "store:Corner"}));
}

} // namespace
