// SDL touch events through the window's input path (SdlInput, the control router, the
// on-screen stick and look pad) move and turn the player of the shop. Runs without a display:
// only SDL's event queue is used.
#include "SdlHostFixture.h"
#include "app/DeviceEvents.h"

#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/touch/ControlRouter.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/Button.h"
#include "scenes/Scenes.h"
#include "scenes/ShopScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr SDL_FingerID kThumb = 11;
constexpr SDL_FingerID kFinger = 12;

// The app states the ads SDK raises while this lives, the shop's input telling the ads.
struct AppStates {
    explicit AppStates(render::SdlInput& input) {
        input.setAds(&adsdk::Network::current(), &screen);
        adsdk::MobileAds::setRaiseAdEventsOnMainThread(true);
        token = adsdk::AppStateEventNotifier::add([this](adsdk::AppState state) { seen.push_back(state); });
    }
    ~AppStates() { adsdk::AppStateEventNotifier::remove(token); }
    AppStates(const AppStates&) = delete;
    AppStates& operator=(const AppStates&) = delete;

    adsdk::ScreenModel screen;
    std::vector<adsdk::AppState> seen;
    adsdk::AppStateEventNotifier::Token token{};
};

// What the window system tells the game of its window.
void windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

class TouchInjectionTest : public rendertest::SdlHostFixture {
protected:
    void SetUp() override {
        open(scenes::kShop, scenes::buildShopScene);
        if (HasFatalFailure()) return;
        eng::World& world = host_->world();
        player_ = world.findWithTag("Player");
        ASSERT_NE(player_, nullptr);
        walker_ = player_->getComponent<fpkit::FirstPersonWalker>();
        ASSERT_NE(walker_, nullptr);
        stick_ = world.findComponent<touch::Joystick>();
        pad_ = world.findComponent<touch::LookPad>();
        ASSERT_NE(stick_, nullptr);
        ASSERT_NE(pad_, nullptr);
        frames(5); // let the player settle on the ground
    }
    // A finger event at a layout point (origin bottom left).
    void push(Uint32 type, SDL_FingerID finger, eng::Vec2 layoutPoint) {
        testapp::pushFinger(type, finger, layoutPoint, host_->world().screenSize());
    }
    eng::Vec3 forward() const { return player_->forward(); }

    eng::SceneObject* player_ = nullptr;
    fpkit::FirstPersonWalker* walker_ = nullptr;
    touch::Joystick* stick_ = nullptr;
    touch::LookPad* pad_ = nullptr;
};

TEST_F(TouchInjectionTest, StickPushedUpWalksForward) {
    const eng::Vec3 start = player_->position();
    const eng::Vec3 ahead = forward();
    const eng::Vec2 centre = stick_->screenRect().center();
    push(SDL_FINGERDOWN, kThumb, centre);
    push(SDL_FINGERMOTION, kThumb, centre + eng::Vec2(0.0f, 120.0f)); // past the rim: full speed
    frames(30);
    EXPECT_TRUE(stick_->held());
    const eng::Vec3 moved = player_->position() - start;
    // Half a second at walking speed, straight ahead.
    EXPECT_NEAR(glm::dot(moved, ahead), walker_->walkSpeed * 0.5f, 0.15f);
    EXPECT_NEAR(glm::dot(moved, glm::cross(ahead, eng::kUp)), 0.0f, 0.05f);

    push(SDL_FINGERUP, kThumb, centre + eng::Vec2(0.0f, 120.0f));
    frames(2);
    EXPECT_FALSE(stick_->held());
    const eng::Vec3 stopped = player_->position();
    frames(10);
    EXPECT_NEAR(glm::length(player_->position() - stopped), 0.0f, 1e-4f);
}

TEST_F(TouchInjectionTest, DragOnLookPadTurnsAndTilts) {
    const float yaw = walker_->yaw();
    const eng::Vec2 start{900.0f, 360.0f};
    push(SDL_FINGERDOWN, kFinger, start);
    for (int i = 1; i <= 10; ++i)
        push(SDL_FINGERMOTION, kFinger, start + eng::Vec2(10.0f * i, 5.0f * i));
    push(SDL_FINGERUP, kFinger, start + eng::Vec2(100.0f, 50.0f));
    frames(3);
    const float turned = std::fmod(walker_->yaw() - yaw + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(turned, 100.0f * pad_->degreesPerPixel, 0.5f);
    EXPECT_NEAR(walker_->pitch(), 50.0f * pad_->degreesPerPixel, 0.5f);
    // A drag does not move the body.
    EXPECT_FALSE(stick_->held());
}

TEST_F(TouchInjectionTest, WalkingAndLookingAtOnce) {
    const float yaw = walker_->yaw();
    const eng::Vec3 start = player_->position();
    const eng::Vec2 centre = stick_->screenRect().center();
    push(SDL_FINGERDOWN, kThumb, centre);
    push(SDL_FINGERMOTION, kThumb, centre + eng::Vec2(0.0f, 100.0f));
    const eng::Vec2 look{1000.0f, 300.0f};
    push(SDL_FINGERDOWN, kFinger, look);
    frames(1);
    push(SDL_FINGERMOTION, kFinger, look + eng::Vec2(-60.0f, 0.0f));
    frames(20);
    EXPECT_TRUE(stick_->held());
    EXPECT_TRUE(pad_->held());
    EXPECT_GT(glm::length(player_->position() - start), 0.5f);
    const float turned = std::fmod(walker_->yaw() - yaw + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(turned, -60.0f * pad_->degreesPerPixel, 0.5f);
}

TEST_F(TouchInjectionTest, ControlsHiddenWithTheirLayer) {
    eng::World& world = host_->world();
    eng::SceneObject* layer = world.find("Canvas/Controls_panel");
    ASSERT_NE(layer, nullptr);
    layer->setActive(false);
    const eng::Vec3 start = player_->position();
    const eng::Vec2 centre = stick_->screenRect().center();
    push(SDL_FINGERDOWN, kThumb, centre);
    push(SDL_FINGERMOTION, kThumb, centre + eng::Vec2(0.0f, 120.0f));
    devices_->router().setMoveKey(touch::ControlRouter::MoveKey::Forward, true);
    frames(20);
    EXPECT_FALSE(stick_->held());
    EXPECT_NEAR(glm::length(player_->position() - start), 0.0f, 1e-4f);
}

// A hidden window (a hidden browser tab, a minimised window) is the app in the background: the
// shop pauses and the ads hear of it once; showing it again is the return to the foreground,
// but the window's first showing is none.
TEST_F(TouchInjectionTest, HiddenWindowPausesAndIsTheBackground) {
    eng::World& world = host_->world();
    const AppStates heard(devices_->sdl());
    const std::vector<adsdk::AppState>& states = heard.seen;
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    frames(3);
    EXPECT_TRUE(states.empty());
    ASSERT_FALSE(world.find("Canvas/PausePnl")->activeInHierarchy());

    // The hiding of a window that is gone (closed earlier in the process) is not this game's.
    SDL_Event stale{};
    stale.type = SDL_WINDOWEVENT;
    stale.window.event = SDL_WINDOWEVENT_HIDDEN;
    stale.window.windowID = 4242;
    SDL_PushEvent(&stale);
    frames(3);
    EXPECT_TRUE(states.empty());
    ASSERT_FALSE(world.find("Canvas/PausePnl")->activeInHierarchy());

    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frames(3);
    EXPECT_EQ(states, std::vector<adsdk::AppState>{adsdk::AppState::Background});
    EXPECT_TRUE(world.find("Canvas/PausePnl")->activeInHierarchy());

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    frames(3);
    EXPECT_EQ(states,
              (std::vector<adsdk::AppState>{adsdk::AppState::Background, adsdk::AppState::Foreground}));
    EXPECT_TRUE(world.find("Canvas/PausePnl")->activeInHierarchy()) << "the player resumes, not the window";
}

// The buttons along the bottom right lie on the look pad: a drag that starts on Drop turns the
// view and drops nothing, a tap on it still drops.
TEST_F(TouchInjectionTest, ADragFromAButtonOnTheLookPadTurnsInsteadOfPressing) {
    eng::World& world = host_->world();
    auto* drop = world.find("Canvas/Controls_panel/Drop")->getComponent<ui::Button>();
    ASSERT_NE(drop, nullptr);
    int drops = 0;
    drop->onClick.addListener([&drops] { ++drops; });
    const eng::Vec2 on = drop->screenRect().center();
    ASSERT_TRUE(pad_->screenRect().contains(on));

    const float yaw = walker_->yaw();
    push(SDL_FINGERDOWN, kFinger, on);
    for (int i = 1; i <= 8; ++i)
        push(SDL_FINGERMOTION, kFinger, on + eng::Vec2(-10.0f * i, 0.0f));
    push(SDL_FINGERUP, kFinger, on + eng::Vec2(-80.0f, 0.0f));
    frames(3);
    const float turned = std::fmod(walker_->yaw() - yaw + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(turned, -80.0f * pad_->degreesPerPixel, 0.5f);
    EXPECT_EQ(drops, 0);

    const float still = walker_->yaw();
    push(SDL_FINGERDOWN, kFinger, on);
    push(SDL_FINGERMOTION, kFinger, on + eng::Vec2(3.0f, -2.0f)); // a fingertip's wobble
    push(SDL_FINGERUP, kFinger, on + eng::Vec2(3.0f, -2.0f));
    frames(3);
    EXPECT_EQ(drops, 1);
    EXPECT_NEAR(walker_->yaw(), still, 1e-4f);
}

// Another window taking the focus is leaving the game as hiding it is: the shop pauses and the
// ads hear of it once, also when the window is then minimised; the focus coming back is the
// return, and the pause panel stays up for the player to resume.
TEST_F(TouchInjectionTest, LosingTheFocusPausesAndIsTheBackground) {
    eng::World& world = host_->world();
    const AppStates heard(devices_->sdl());
    const std::vector<adsdk::AppState>& states = heard.seen;
    using adsdk::AppState;
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); // the window's first focus is no return
    frames(3);
    EXPECT_TRUE(states.empty());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(3);
    EXPECT_EQ(states, std::vector<AppState>{AppState::Background});
    EXPECT_TRUE(world.find("Canvas/PausePnl")->activeInHierarchy());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frames(3);
    EXPECT_EQ(states, std::vector<AppState>{AppState::Background}) << "one departure, told once";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(3);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_TRUE(world.find("Canvas/PausePnl")->activeInHierarchy()) << "the player resumes, not the window";
}

} // namespace
