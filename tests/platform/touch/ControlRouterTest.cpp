/*
 * Feeds fingers, mouse, keys and a game pad to a ControlRouter and checks where each input ends
 * up: in the router's controls for the frame, in a widget, or in the input state that the game
 * reads for taps on the world. Events go straight to the router; a frame then begins on it, which
 * brings controls() up to date, and the world steps. Clicks, slider moves and the pad's focus take
 * effect at once, so the tests read those without a frame. The first fixture covers pointing,
 * looking and moving, the second the focus that the pad moves among widgets.
 */
#include "platform/touch/ControlRouter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/touch/ActionBinding.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/ControlsLayer.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using touch::Action;

// A 1280 × 720 screen with the shop's kind of controls: a look pad over the right half, the
// stick bottom left, a jump button, a plain game button, a slider.
class ControlRouterTest : public ::testing::Test {
protected:
    // Coordinates start at the bottom left with y upwards. Place covers x 1170 to 1270 and y 270
    // to 330, and Jump x 1170 to 1270 and y 10 to 110, so both lie wholly on the look pad; the
    // slider covers x 540 to 740 and only its right half does.
    void SetUp() override {
        layer = &world.createObject("Controls");
        layer->addComponent<touch::ControlsLayer>();
        // Made before the other controls so that they lie on top of it; a finger landing on one of
        // them must find that control first.
        pad = &world.createObject("Lookpad", layer).addComponent<touch::LookPad>();
        pad->rect = ui::RectLayout{{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
        stick = &world.createObject("Joystick", layer).addComponent<touch::Joystick>();
        stick->rect = ui::RectLayout::anchored({0.0f, 0.0f}, {300.0f, 300.0f}, {150.0f, 150.0f});
        jump = &world.createObject("Jump", layer).addComponent<touch::ControlButton>(Action::Jump);
        jump->rect = ui::RectLayout::anchored({1.0f, 0.0f}, {100.0f, 100.0f}, {-60.0f, 60.0f});
        place = &world.createObject("PlaceSoda").addComponent<ui::Button>();
        place->rect = ui::RectLayout::anchored({1.0f, 0.0f}, {100.0f, 60.0f}, {-60.0f, 300.0f});
        place->onClick.addListener([this] { ++placed; });
        place->object().addComponent<touch::ActionBinding>(Action::Place);
        slider = &world.createObject("Slider").addComponent<ui::Slider>();
        slider->rect = ui::RectLayout::anchored({0.5f, 1.0f}, {200.0f, 40.0f}, {0.0f, -100.0f});
    }
    // The router takes in the events since the last frame before the world steps, so send input
    // first and read controls() and taps() after this call.
    void frame() {
        router.beginFrame(testsupport::kFrame);
        world.step(testsupport::kFrame);
    }
    const input::InputState& taps() const { return inputs.state(); }

    eng::World world;
    // Nothing in the fixture ties this to the router except the world they share; what the router
    // lets through to the game is read here.
    input::InputSystem inputs{world};
    touch::ControlRouter router{world};
    eng::SceneObject* layer = nullptr;
    touch::LookPad* pad = nullptr;
    touch::Joystick* stick = nullptr;
    touch::ControlButton* jump = nullptr;
    ui::Button* place = nullptr;
    ui::Slider* slider = nullptr;
    int placed = 0;
};

TEST_F(ControlRouterTest, TapOnTheWorldReachesTheGameButTapsOnControlsDoNot) {
    router.fingerDown(1, {900.0f, 400.0f}); // the look pad: nothing on top
    frame();
    ASSERT_EQ(taps().touchCount(), 1);
    EXPECT_EQ(taps().touch(0).phase, input::TouchPhase::Began);
    // The lift gets one frame to be reported and another to drop out of the state, so that finger
    // 1 cannot be counted among the touches below.
    router.fingerUp(1, {900.0f, 400.0f});
    frame();
    frame();
    router.fingerDown(2, stick->screenRect().center());
    router.fingerDown(3, jump->screenRect().center());
    frame();
    EXPECT_EQ(taps().touchCount(), 0);
    EXPECT_TRUE(stick->held());
    EXPECT_TRUE(router.controls().jump);
}

// The mouse reaches the game as a pointer and never as a touch. The drag goes 10 pixels right and
// 4 down, hence the negative y, and since look holds one frame's movement only, it is zero again
// in the next.
TEST_F(ControlRouterTest, MouseClickOnWorldIsAPointerPressAndDragLooks) {
    router.mouseDown({700.0f, 300.0f});
    router.mouseMove({710.0f, 296.0f});
    frame();
    EXPECT_TRUE(taps().pointerPressedThisFrame());
    EXPECT_EQ(taps().touchCount(), 0);
    EXPECT_NEAR(router.controls().look.x, 10.0f * router.mouseDegreesPerPixel, 1e-4f);
    EXPECT_NEAR(router.controls().look.y, -4.0f * router.mouseDegreesPerPixel, 1e-4f);
    router.mouseUp({710.0f, 296.0f});
    frame();
    EXPECT_TRUE(taps().pointerReleasedThisFrame());
    EXPECT_EQ(router.controls().look, eng::Vec2(0.0f));
}

// The player's sensitivity and invert apply alike to every device that looks.
TEST_F(ControlRouterTest, LookSettingsTurnEveryDeviceAlike) {
    struct Device {
        const char* name;
        std::function<void()> look; // turns right and up by one unit of its own
        eng::Vec2 unit;             // what that turns at the default settings
    };
    // Each device turns by a different amount in x and y, both positive, so swapped axes or a
    // flipped sign would show.
    const std::vector<Device> devices{
        {"mouse drag",
         [&] {
             // The button is up again before the frame begins; the movement made while it was down
             // must still count.
             router.mouseDown({700.0f, 300.0f});
             router.mouseMove({710.0f, 304.0f});
             router.mouseUp({710.0f, 304.0f});
         },
         eng::Vec2(10.0f, 4.0f) * router.mouseDegreesPerPixel},
        {"captured mouse",
         [&] {
             router.turnBy({10.0f, 4.0f});
         },
         eng::Vec2(10.0f, 4.0f) * router.mouseDegreesPerPixel},
        {"look pad",
         [&] {
             router.fingerDown(4, {900.0f, 300.0f});
             router.fingerMove(4, {910.0f, 304.0f});
         },
         eng::Vec2(10.0f, 4.0f) * pad->degreesPerPixel},
        {"pad stick",
         [&] {
             // The stick gives a rate, not a distance, so its expected turn is multiplied by the
             // frame's length; the other devices' turns do not depend on time.
             router.setPadLook({1.0f, 0.5f});
         },
         eng::Vec2(1.0f, 0.5f) * router.padDegreesPerSecond * testsupport::kFrame},
    };
    struct Setting {
        float scale;
        bool invert;
    };
    for (const Device& device : devices) {
        // Inverting flips y alone. With the last setting, 10 pixels right and 4 up on the look pad
        // turn as far as 5 right and 2 down would at the default.
        for (const Setting setting : {Setting{1.0f, false}, Setting{2.5f, false}, Setting{0.5f, true}}) {
            SCOPED_TRACE(std::string(device.name) + " x" + std::to_string(setting.scale) +
                         (setting.invert ? " inverted" : ""));
            router.lookScale = setting.scale;
            router.invertLook = setting.invert;
            device.look();
            frame();
            const eng::Vec2 expected{device.unit.x * setting.scale,
                                     device.unit.y * setting.scale * (setting.invert ? -1.0f : 1.0f)};
            EXPECT_NEAR(router.controls().look.x, expected.x, 1e-3f);
            EXPECT_NEAR(router.controls().look.y, expected.y, 1e-3f);
            // The look pad's finger and the stick are still held at this point. Letting go and
            // running a frame keeps them from adding to the next setting's turn.
            router.releaseAll();
            frame();
        }
    }
}

TEST_F(ControlRouterTest, KeysPressTheShownButtonOfTheirAction) {
    // The click runs inside pressAction, so no frame is needed before counting it. Jump below is
    // an on-screen control instead, and its press is read from controls() after a frame.
    router.pressAction(Action::Place); // the game's own button bound to it
    EXPECT_EQ(placed, 1);
    place->object().setActive(false);
    router.pressAction(Action::Place);
    EXPECT_EQ(placed, 1);
    router.pressAction(Action::Jump);
    frame();
    EXPECT_TRUE(router.controls().jump);
    frame();
    EXPECT_FALSE(router.controls().jump); // a press lasts one frame
}

TEST_F(ControlRouterTest, KeysAndStickMoveOnlyWhileTheControlsLayerIsShown) {
    // Forward and Right together would give (1, 1), of length 1.41; the move is scaled back to
    // length 1, which leaves about 0.71 on each axis.
    router.setMoveKey(touch::ControlRouter::MoveKey::Forward, true);
    router.setMoveKey(touch::ControlRouter::MoveKey::Right, true);
    frame();
    EXPECT_NEAR(glm::length(router.controls().move), 1.0f, 1e-4f);
    EXPECT_GT(router.controls().move.x, 0.5f);
    // Both keys are still down, so the zero move comes from the hidden layer and not from a
    // release.
    layer->setActive(false);
    frame();
    EXPECT_EQ(router.controls().move, eng::Vec2(0.0f));
    // No button here is bound to PickUp, so the press could only reach the game through
    // controls(), and the hidden layer closes that way too.
    router.pressAction(Action::PickUp);
    frame();
    EXPECT_FALSE(router.controls().pickUp);
}

TEST_F(ControlRouterTest, SliderFollowsTheDraggingFinger) {
    const ui::Rect r = slider->screenRect();
    // Pressing one pixel inside an end keeps the finger within the slider's rectangle. The value
    // follows inside fingerMove, before any frame begins.
    router.fingerDown(4, {r.min.x + 1.0f, r.center().y});
    router.fingerMove(4, {r.max.x - 1.0f, r.center().y});
    EXPECT_GT(slider->normalizedValue(), 0.9f);
    router.fingerUp(4, {r.max.x - 1.0f, r.center().y});

    // Where it lies on the look pad, dragging it never turns the view.
    ASSERT_TRUE(pad->screenRect().contains(r.max - eng::Vec2(1.0f)));
    // This drag starts at x 739, where slider and look pad overlap, and ends at 541, off the pad.
    // The slider keeps the finger it caught for the whole drag, so none of the 198 pixels turns
    // the view.
    router.fingerDown(4, {r.max.x - 1.0f, r.center().y});
    router.fingerMove(4, {r.min.x + 1.0f, r.center().y});
    frame();
    EXPECT_LT(slider->normalizedValue(), 0.1f);
    EXPECT_EQ(router.controls().look, eng::Vec2(0.0f));
    router.fingerUp(4, {r.min.x + 1.0f, r.center().y});
}

TEST_F(ControlRouterTest, HeldRunButtonRunsUntilTheFingerLifts) {
    auto& run = world.createObject("Run", layer).addComponent<touch::ControlButton>(Action::Run);
    run.rect = ui::RectLayout::anchored({1.0f, 0.0f}, {80.0f, 80.0f}, {-200.0f, 60.0f});
    router.fingerDown(5, run.screenRect().center());
    // Two frames, because a press that lasted a single frame would pass after one; running has to
    // go on for as long as the finger stays down.
    frame();
    frame();
    EXPECT_TRUE(router.controls().run);
    router.fingerUp(5, run.screenRect().center());
    frame();
    EXPECT_FALSE(router.controls().run);
}

// A button on the look pad: a finger that stays within the slop presses it as it lifts; one
// that moves further turns the view from where it landed and never presses it. Jump, which
// acts as the finger lands, still turns.
TEST_F(ControlRouterTest, AButtonOnTheLookPadPressesOnLiftOrTurnsWhenDragged) {
    // This point is on both the button and the look pad below it, so what the finger does next
    // decides which of the two it belongs to.
    const eng::Vec2 on = place->screenRect().center();
    const float slop = touch::ControlRouter::kTurnSlop;
    router.fingerDown(6, on);
    // Half the slop leaves the matter open: the button is held as pressed, but there is neither a
    // click nor a turn yet.
    router.fingerMove(6, on + eng::Vec2(slop * 0.5f, 0.0f));
    frame();
    EXPECT_EQ(placed, 0) << "pressed before the finger lifted";
    EXPECT_EQ(router.pressedWidget(), place);
    EXPECT_EQ(router.controls().look, eng::Vec2(0.0f));
    router.fingerUp(6, on + eng::Vec2(slop * 0.5f, 0.0f));
    frame();
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(taps().touchCount(), 0) << "a press on a button is no tap on the world";

    // Well past the slop, the finger becomes a look. The turn counts from where it landed, so x is
    // the full 3 slops and not the 2 that lie beyond the threshold.
    const eng::Vec2 dragged = on + eng::Vec2(-slop * 3.0f, slop);
    router.fingerDown(7, on);
    router.fingerMove(7, dragged);
    frame();
    EXPECT_NEAR(router.controls().look.x, -slop * 3.0f * pad->degreesPerPixel, 1e-4f);
    EXPECT_NEAR(router.controls().look.y, slop * pad->degreesPerPixel, 1e-4f);
    EXPECT_EQ(router.pressedWidget(), nullptr);
    // The choice is final for this finger: lifting it right where it landed clicks nothing, and
    // `placed` stays at 1.
    router.fingerMove(7, on); // back over the button: still a look
    router.fingerUp(7, on);
    frame();
    EXPECT_EQ(placed, 1);
    EXPECT_FALSE(pad->held());

    const eng::Vec2 onJump = jump->screenRect().center();
    // Jump fires on landing, so there is no press to take back when the finger moves on. The same
    // finger then turns the view by its full 2 slops, while the jump is over after its one frame.
    router.fingerDown(8, onJump);
    frame();
    EXPECT_TRUE(router.controls().jump);
    router.fingerMove(8, onJump + eng::Vec2(-slop * 2.0f, 0.0f));
    frame();
    EXPECT_NEAR(router.controls().look.x, -slop * 2.0f * pad->degreesPerPixel, 1e-4f);
    EXPECT_FALSE(router.controls().jump);
    router.fingerUp(8, onJump);
}

} // namespace

namespace {

// The pad on a screen of widgets: two buttons side by side at the top, a slider, a button below,
// one more under a panel, and an on-screen control, which the pad has buttons of its own for.
class PadFocusTest : public ::testing::Test {
protected:
    ui::Button& makeButton(const char* name, eng::Vec2 centre) {
        auto& made = world.createObject(name).addComponent<ui::Button>();
        made.rect = ui::RectLayout::anchored({0.0f, 0.0f}, {120.0f, 60.0f}, centre);
        // Capturing the pointer is enough because the names passed in are string literals. Names
        // are appended, so `pressed` records the order of clicks and shows a repeated one twice.
        made.onClick.addListener([this, name] { pressed += name; });
        return made;
    }
    void SetUp() override {
        left = &makeButton("Left", {300.0f, 600.0f});
        // Sorted strictly by height, Right at 605 would come before Left at 600; the focus order
        // has to treat such a small difference as one row.
        right = &makeButton("Right", {700.0f, 605.0f}); // a little off the row: still the same one
        slider = &world.createObject("Slider").addComponent<ui::Slider>();
        slider->rect = ui::RectLayout::anchored({0.0f, 0.0f}, {300.0f, 60.0f}, {500.0f, 450.0f});
        slider->setValue(0.5f);
        below = &makeButton("Below", {300.0f, 300.0f});
        covered = &makeButton("Covered", {900.0f, 150.0f});
        // The panel has the same centre as Covered, is larger on both axes and is made after it,
        // so it hides the button completely and the focus must pass it by.
        auto& panel = world.createObject("Panel").addComponent<ui::Panel>();
        panel.rect = ui::RectLayout::anchored({0.0f, 0.0f}, {300.0f, 200.0f}, {900.0f, 150.0f});
        // Stands in the top row to the right of Right, where a search that did not leave out
        // on-screen controls would find it.
        world.createObject("Jump").addComponent<touch::ControlButton>(Action::Jump).rect =
            ui::RectLayout::anchored({0.0f, 0.0f}, {100.0f, 100.0f}, {1100.0f, 600.0f});
        world.step(testsupport::kFrame);
    }
    using Direction = touch::ControlRouter::PadDirection;

    eng::World world;
    touch::ControlRouter router{world};
    ui::Button* left = nullptr;
    ui::Button* right = nullptr;
    ui::Slider* slider = nullptr;
    ui::Button* below = nullptr;
    ui::Button* covered = nullptr;
    std::string pressed;
};

TEST_F(PadFocusTest, UpAndDownStepThroughTheControlsOnTopInReadingOrder) {
    EXPECT_EQ(router.padFocus(), nullptr);
    router.padNavigate(Direction::Down);
    EXPECT_EQ(router.padFocus(), left) << "the first press shows the focus, top left";
    // Left is at the end because the fourth step wraps round from Below. Covered and Jump are
    // missing: one is hidden, the other is no stop for the focus.
    const std::vector<const ui::Selectable*> order{right, slider, below, left};
    for (const ui::Selectable* next : order) {
        router.padNavigate(Direction::Down);
        EXPECT_EQ(router.padFocus(), next);
    }
    router.padNavigate(Direction::Up);
    EXPECT_EQ(router.padFocus(), below) << "round from the first to the last";
    router.padNavigate(Direction::Up);
    EXPECT_EQ(router.padFocus(), slider);
}

TEST_F(PadFocusTest, LeftAndRightMoveAcrossOrMoveAFocusedSlider) {
    router.padNavigate(Direction::Down);
    router.padNavigate(Direction::Right);
    EXPECT_EQ(router.padFocus(), right);
    router.padNavigate(Direction::Right);
    EXPECT_EQ(router.padFocus(), right) << "nothing further that way";
    router.padNavigate(Direction::Down);
    ASSERT_EQ(router.padFocus(), slider);
    // Left moves the value and not the focus while a slider has it: two steps of 0.1 take it from
    // 0.5 to 0.3.
    router.padNavigate(Direction::Left);
    router.padNavigate(Direction::Left);
    EXPECT_EQ(router.padFocus(), slider);
    EXPECT_NEAR(slider->value(), 0.3f, 1e-5f);
    // Seven steps from 0.3 reach 1.0; the other five check that the value stops at the end of its
    // range.
    for (int i = 0; i < 12; ++i)
        router.padNavigate(Direction::Right);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(PadFocusTest, APressesTheFocusedControlAndAPointerTakesTheFocusAway) {
    // With no focus yet, A puts it on Left without clicking, so the Down that follows moves on to
    // Right.
    router.padPressFocused();
    EXPECT_EQ(pressed, "") << "the first press only shows the focus";
    router.padNavigate(Direction::Down); // right
    router.padPressFocused();
    EXPECT_EQ(pressed, "Right");
    // A focused control that goes away takes no press, and the focus starts again.
    right->object().setActive(false);
    EXPECT_EQ(router.padFocus(), nullptr);
    router.padPressFocused();
    EXPECT_EQ(router.padFocus(), left);
    // No widget lies at this point: a mouse press anywhere hides the focus, not just one on a
    // control.
    router.mouseDown({50.0f, 50.0f});
    router.mouseUp({50.0f, 50.0f});
    EXPECT_EQ(router.padFocus(), nullptr);
}

} // namespace
