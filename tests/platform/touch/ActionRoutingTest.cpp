// Keys and pad buttons, as SDL sends them, through the binding table to the button bound to
// their action.
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/DeviceBindings.h"
#include "platform/input/SdlDevices.h"
#include "platform/touch/ActionBinding.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/ControlRouter.h"
#include "platform/touch/ControlsLayer.h"
#include "platform/ui/Button.h"
#include "support/FrameSteps.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using touch::Action;

// The zeroed event leaves key.repeat at 0, so it counts as a fresh press; a test that wants a held
// key's repeat sets that field itself. Only the keycode is filled in, so the scancode stays 0.
SDL_Event keyEvent(SDL_Keycode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    return event;
}

// The zeroed event keeps `which` at 0, so all these events come from one and the same pad.
SDL_Event padEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// The shop's kind of screen under first-person controls: a game button bound to each of the
// game's actions, the mission one twice (a panel's OK, nested and so first in the scene's
// order, and a later Start button).
class ActionRoutingTest : public ::testing::Test {
protected:
    // Nothing here steps the world: a bound button's onClick runs while the event is handled, so
    // the tests can read `presses` right after send().
    void SetUp() override {
        eng::SceneObject& layer = world.createObject("Controls");
        layer.addComponent<touch::ControlsLayer>();
        eng::SceneObject& panel = world.createObject("Panel");
        add("OK", Action::Mission, &panel);
        add("PickUp", Action::PickUp);
        add("Place", Action::Place);
        add("Way", Action::Way);
        add("Pause", Action::Pause);
        add("Start", Action::Mission);
    }
    // The buttons all share one 40 × 40 rectangle at the same place, so position cannot tell them
    // apart: the action alone decides which one is pressed.
    ui::Button& add(const std::string& name, Action action, eng::SceneObject* parent = nullptr) {
        auto& button = world.createObject(name, parent).addComponent<ui::Button>();
        button.rect = ui::RectLayout::anchored({0.5f, 0.5f}, {40.0f, 40.0f}, {0.0f, 0.0f});
        button.object().addComponent<touch::ActionBinding>(action);
        // `name` is captured by value because the reference may be to a temporary that dies with
        // the call. A button gets its entry in `presses` with its first click, so one that was
        // never pressed is absent from the map rather than there with 0.
        button.onClick.addListener([this, name] { ++presses[name]; });
        return button;
    }
    void send(const SDL_Event& event) { router.handle(devices.translate(event)); }
    void tap(const SDL_Event& down, const SDL_Event& up) {
        send(down);
        send(up);
    }

    // Declared before the router, which is built from it, and so destroyed after it.
    eng::World world;
    touch::ControlRouter router{world};
    input::SdlDevices devices;
    std::map<std::string, int> presses;
};

// Each case is a full tap, down and up, and must click exactly one button once. M and Back belong
// to Mission, which two shown buttons are bound to, and must reach OK alone.
TEST_F(ActionRoutingTest, KeysAndPadButtonsPressTheButtonBoundToTheirAction) {
    struct Case {
        const char* what;
        SDL_Event down;
        SDL_Event up;
        std::string pressed;
    };
    const Case cases[] = {
        {"E", keyEvent(SDLK_e, true), keyEvent(SDLK_e, false), "PickUp"},
        {"F", keyEvent(SDLK_f, true), keyEvent(SDLK_f, false), "Place"},
        {"Tab", keyEvent(SDLK_TAB, true), keyEvent(SDLK_TAB, false), "Way"},
        {"Esc", keyEvent(SDLK_ESCAPE, true), keyEvent(SDLK_ESCAPE, false), "Pause"},
        {"M", keyEvent(SDLK_m, true), keyEvent(SDLK_m, false), "OK"},
        {"pad X", padEvent(SDL_CONTROLLER_BUTTON_X, true), padEvent(SDL_CONTROLLER_BUTTON_X, false),
         "PickUp"},
        {"pad Y", padEvent(SDL_CONTROLLER_BUTTON_Y, true), padEvent(SDL_CONTROLLER_BUTTON_Y, false), "Place"},
        {"pad d-pad up", padEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
         padEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, false), "Way"},
        {"pad Start", padEvent(SDL_CONTROLLER_BUTTON_START, true),
         padEvent(SDL_CONTROLLER_BUTTON_START, false), "Pause"},
        {"pad Back", padEvent(SDL_CONTROLLER_BUTTON_BACK, true), padEvent(SDL_CONTROLLER_BUTTON_BACK, false),
         "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the counts of earlier cases would stay in the map, and the comparison below
        // would fail from the second case on.
        presses.clear();
        tap(c.down, c.up);
        // Comparing the whole map checks more than the expected button: for E it must be {PickUp:
        // 1}, so a second click on the release would show as 2 and a click on another button as an
        // extra entry.
        EXPECT_EQ(presses, (std::map<std::string, int>{{c.pressed, 1}}));
    }
}

// The repeat comes without a first press before it, so a click could only come from the repeat,
// the release or the unbound Z.
TEST_F(ActionRoutingTest, AKeysRepeatItsReleaseAndAnUnboundKeyPressNothing) {
    SDL_Event repeat = keyEvent(SDLK_e, true);
    repeat.key.repeat = 1;
    send(repeat);
    send(keyEvent(SDLK_e, false));
    send(keyEvent(SDLK_z, true));
    EXPECT_TRUE(presses.empty());
}

// `presses` is not cleared between the two taps, so the unchanged count of 1 at the end shows that
// the second M clicked nothing.
TEST_F(ActionRoutingTest, OnlyAShownButtonAnswersAndTheNextInTheScenesOrderTakesOver) {
    world.find("Panel")->setActive(false);
    tap(keyEvent(SDLK_m, true), keyEvent(SDLK_m, false));
    EXPECT_EQ(presses, (std::map<std::string, int>{{"Start", 1}}));
    // Start is still active in the scene here; being not interactable is enough to take it out of
    // the search, and with OK hidden no Mission button is left.
    world.find("Start")->getComponent<ui::Button>()->interactable = false;
    tap(keyEvent(SDLK_m, true), keyEvent(SDLK_m, false));
    EXPECT_EQ(presses, (std::map<std::string, int>{{"Start", 1}}));
}

TEST_F(ActionRoutingTest, ABindingMarkedFirstAnswersBeforeTheOthersWhileItShows) {
    // A pause panel over the HUD's pause button: Esc and Start press its Resume.
    eng::SceneObject& paused = world.createObject("Paused");
    // Resume is made after Pause and so comes later in the scene's order; `first` is what puts it
    // ahead.
    ui::Button& resume = add("Resume", Action::Pause, &paused);
    resume.object().getComponent<touch::ActionBinding>()->first = true;
    tap(keyEvent(SDLK_ESCAPE, true), keyEvent(SDLK_ESCAPE, false));
    tap(padEvent(SDL_CONTROLLER_BUTTON_START, true), padEvent(SDL_CONTROLLER_BUTTON_START, false));
    EXPECT_EQ(presses, (std::map<std::string, int>{{"Resume", 2}}));
    // `first` counts only while its button shows: with the panel hidden the same key goes back to
    // Pause, and Resume stays at 2.
    paused.setActive(false);
    tap(keyEvent(SDLK_ESCAPE, true), keyEvent(SDLK_ESCAPE, false));
    EXPECT_EQ(presses, (std::map<std::string, int>{{"Resume", 2}, {"Pause", 1}}));
}

// Only the binding is disabled; the button itself stays active and interactable. The lookup
// therefore has to heed the component's own enabled state, and has to find it again once it is
// enabled.
TEST_F(ActionRoutingTest, AButtonWhoseBindingIsGoneNoLongerAnswers) {
    eng::SceneObject& pickUp = *world.find("PickUp");
    pickUp.getComponent<touch::ActionBinding>()->setEnabled(false);
    tap(keyEvent(SDLK_e, true), keyEvent(SDLK_e, false));
    tap(padEvent(SDL_CONTROLLER_BUTTON_X, true), padEvent(SDL_CONTROLLER_BUTTON_X, false));
    EXPECT_TRUE(presses.empty());
    // Without a button the body acts on its own.
    send(keyEvent(SDLK_e, true));
    // The press shows in controls() once a frame has begun, unlike a button's click, which runs at
    // once.
    router.beginFrame(testsupport::kFrame);
    EXPECT_TRUE(router.controls().pickUp);
    pickUp.getComponent<touch::ActionBinding>()->setEnabled(true);
    tap(keyEvent(SDLK_e, true), keyEvent(SDLK_e, false));
    EXPECT_EQ(presses, (std::map<std::string, int>{{"PickUp", 1}}));
}

// B has two meanings, and a shown button bound to Close decides between them: without one the
// press becomes `drop`, with one it clicks that button and `drop` stays false.
TEST_F(ActionRoutingTest, ThePadsBClosesWhereAScreenOffersItAndDropsElsewhere) {
    const SDL_Event bDown = padEvent(SDL_CONTROLLER_BUTTON_B, true);
    const SDL_Event bUp = padEvent(SDL_CONTROLLER_BUTTON_B, false);
    send(bDown);
    send(bUp);
    router.beginFrame(testsupport::kFrame);
    EXPECT_TRUE(router.controls().drop);
    add("Close", Action::Close);
    tap(bDown, bUp);
    // A new frame begins before `drop` is read again, so that false speaks of this second B and
    // not of the first one.
    router.beginFrame(testsupport::kFrame);
    EXPECT_EQ(presses, (std::map<std::string, int>{{"Close", 1}}));
    EXPECT_FALSE(router.controls().drop);
}

// An empty name means that the device has no key to show for the action, as for Close on the
// keyboard and PickUp on touch. Drop and Close both show B on the pad, in line with that button's
// two uses.
TEST(DeviceBindings, ThePromptsNameTheKeysOfTheTable) {
    using input::InputDevice;
    struct Case {
        Action action;
        InputDevice device;
        std::string_view name;
    };
    const Case cases[] = {
        {Action::PickUp, InputDevice::KeyboardMouse, "E"},
        {Action::PickUp, InputDevice::Pad, "X"},
        {Action::Run, InputDevice::KeyboardMouse, "Shift"},
        {Action::Run, InputDevice::Pad, "LB"},
        {Action::Drop, InputDevice::Pad, "B"},
        {Action::Close, InputDevice::Pad, "B"},
        {Action::Close, InputDevice::KeyboardMouse, ""},
        {Action::Way, InputDevice::Pad, "D-pad up"},
        {Action::PickUp, InputDevice::Touch, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(input::keyName(c.action, c.device)));
        EXPECT_EQ(input::keyName(c.action, c.device), c.name);
    }
    // Every named row's key brings its own action back.
    for (const input::Binding& row : input::deviceBindings()) {
        // A row without a name is shown in no prompt, so its key need not lead back to its action.
        // For named rows this loop rules out two of them sharing a source and code with different
        // actions, since bindingOf could return only one.
        if (row.name.empty()) continue;
        const input::Binding* found = input::bindingOf(row.source, row.code);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->action, row.action);
    }
}

} // namespace
