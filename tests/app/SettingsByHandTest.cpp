// The settings panel played through SDL's event queue, as a hand plays it: opened from the menu
// and from the pause panel and closed again by the mouse, a finger and the game pad; its values
// reach the sound at once, turn the look as they say, and are there again after a restart.
// Runs without a display: only SDL's event subsystem is used.
#include "DeviceEvents.h"

#include "app/DeviceInput.h"
#include "app/GameFrame.h"
#include "app/GameHost.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widget.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr float kDt = app::GameHost::kFixedFrame;
constexpr const char* kWindow = "Canvas/SettingsPnl/Window/";

enum class Device { Mouse, Touch, Pad };

const char* nameOf(Device device) {
    return device == Device::Mouse ? "mouse" : device == Device::Touch ? "touch" : "pad";
}

// Runs the game in this process on SDL events: the hand functions push them, and frames() lets
// DeviceInput and the game take them. A test calls start() first, and may call stop() and start()
// again for a restart, as dir_ keeps the data for the whole test. press(), slideVolume() and
// back() choose the hand by GetParam().
class SettingsByHandTest : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        options_.headless = true;
        options_.dataDir = (dir_.path() / "data").string();
        options_.extra = {"ads.fill=0"}; // no full-screen ad comes up over the panels
    }
    // The game on the test's data folder, in `scene`; `before` runs once the store is open.
    void start(int scene, const std::function<void()>& before = {}) {
        host_ = std::make_unique<app::GameHost>(options_);
        // This has to write ahead of the scene load, so that the scene starts with those values.
        if (before) before();
        world().loadSceneNow(scene);
        devices_ = std::make_unique<app::DeviceInput>(world());
        // The same size is given twice, so one window pixel is one layout unit and click() needs
        // no scaling.
        devices_->sdl().setGeometry(world().screenSize(), world().screenSize());
        frames(5);
    }
    // The devices were made on the host's world, so they go first. A second call finds null
    // pointers and does nothing, which matters when a test has stopped the game before TearDown
    // does.
    void stop() {
        devices_.reset();
        if (host_) host_->shutdown();
        host_.reset();
    }
    void TearDown() override {
        stop();
        // Events left in the queue could otherwise reach the next test in this process.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    eng::World& world() { return host_->world(); }
    const settings::PlayerSettings& chosen() { return *world().service<settings::PlayerSettings>(); }
    void frames(int count) {
        app::GameFrame frame(*host_, devices_.get());
        for (int i = 0; i < count; ++i)
            frame.run(kDt);
    }
    bool shown(const std::string& path) {
        const eng::SceneObject* object = world().find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    ui::Widget& widget(const std::string& path) {
        eng::SceneObject* object = world().find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->getComponent<ui::Widget>();
    }

    // --- hands ----------------------------------------------------------------------------
    // Layout points; the window is the layout screen, y down from its top.
    void click(eng::Vec2 at) {
        // Turns the layout's y, which grows upwards, into the window's: with a height of 1080, y
        // 1000 becomes 80. The press and the release get a frame each, so the button is held
        // between them.
        const eng::Vec2 window{at.x, world().screenSize().y - at.y};
        for (bool down : {true, false}) {
            testapp::pushMouseButton(down, window);
            frames(1);
        }
    }
    void tap(eng::Vec2 at) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            testapp::pushFinger(type, 5, at, world().screenSize());
            frames(1);
        }
    }
    void padButton(Uint8 button) {
        for (bool down : {true, false}) {
            testapp::pushPadButton(button, down);
            frames(1);
        }
    }
    void key(SDL_Keycode code) {
        testapp::pushKey(code, true);
        testapp::pushKey(code, false);
        frames(1);
    }
    // The pad's focus moved onto `target` with the d-pad's up and down, watching where it is.
    void padFocusOn(const ui::Widget& target) {
        // Gives a widget's place in reading order, smaller first. Centres are rounded to rows of
        // 24 units, and the factor 1e5 makes the row outweigh x. Centres (900, 610) and (300, 600)
        // both fall in row 25, so the left one comes first; a centre at y 624 is in row 26 and
        // precedes both.
        const auto order = [](const ui::Widget& widget) {
            const eng::Vec2 centre = widget.screenRect().center();
            return -std::round(centre.y / 24.0f) * 1e5f + centre.x;
        };
        // The focus is read before each press, and with no focus yet the press is down. The limit
        // ends the search when the target is not reached.
        for (int step = 0; step < 16; ++step) {
            const ui::Widget* focus = devices_->router().padFocus();
            if (focus == &target) return;
            const bool before = focus != nullptr && order(target) < order(*focus);
            padButton(before ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        }
        ADD_FAILURE() << "the pad's focus never reached " << target.object().path();
    }
    // A press on the widget at `path` by the device under test; the pad presses the focused one.
    void press(const std::string& path) {
        ui::Widget& target = widget(path);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(target.visible()) << path;
        switch (GetParam()) {
        case Device::Mouse:
            click(target.screenRect().center());
            break;
        case Device::Touch:
            tap(target.screenRect().center());
            break;
        case Device::Pad:
            padFocusOn(target);
            padButton(SDL_CONTROLLER_BUTTON_A);
            break;
        }
    }
    // The volume slider near `fraction` of its range: pressed there, or moved by the pad.
    void slideVolume(float fraction) {
        auto& slider = dynamic_cast<ui::Slider&>(widget(std::string(kWindow) + "VolumeSlider"));
        const ui::Rect r = slider.screenRect();
        const eng::Vec2 at{r.min.x + r.width() * fraction, r.center().y};
        switch (GetParam()) {
        case Device::Mouse:
            click(at);
            break;
        case Device::Touch:
            tap(at);
            break;
        case Device::Pad:
            padFocusOn(slider);
            // The pad only moves left, so the slider has to start above `fraction`. For 0.3 it
            // goes on while the value is over 0.35, for 12 presses at the most.
            for (int i = 0; i < 12 && slider.normalizedValue() > fraction + 0.05f; ++i)
                padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            break;
        }
    }
    void back() {
        if (GetParam() == Device::Pad) {
            padButton(SDL_CONTROLLER_BUTTON_B);
        } else {
            press(std::string(kWindow) + "CloseBtn");
        }
    }

    // Members are destroyed in reverse order, so the folder outlasts the devices and the host that
    // use it.
    testsupport::TempDir dir_;
    app::Options options_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<app::DeviceInput> devices_;
};

TEST_P(SettingsByHandTest, FromTheMenuTheVolumeReachesTheSoundAndEverythingIsThereAfterARestart) {
    // A registered player: straight to the menu's buttons.
    const auto registered = [] { settings::store().setInt(prefs::kRegistrations, prefs::kRegistered); };
    start(scenes::kMenu, registered);
    ASSERT_TRUE(shown("Canvas/PlayBtn"));
    press("Canvas/SettingsBtn");
    ASSERT_TRUE(shown("Canvas/SettingsPnl"));

    slideVolume(0.3f);
    frames(1);
    // The margin leaves room for the pad, which may stop at 0.35. The sound is then compared with
    // the chosen volume, not with 0.3, as the devices need not land on the same value.
    EXPECT_NEAR(chosen().volume, 0.3f, 0.06f);
    auto* sound = world().service<audio::AudioBackend>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->masterVolume(), chosen().volume) << "the sound plays at the new volume";
    press(std::string(kWindow) + "MuteBtn");
    frames(1);
    EXPECT_FLOAT_EQ(sound->masterVolume(), 0.0f) << "muted";
    press(std::string(kWindow) + "InvertBtn");
    press(std::string(kWindow) + "RenderScaleBtn");
    // A copy, not a reference: stop() destroys the host whose world gives access to the settings,
    // and the values are needed after it.
    const settings::PlayerSettings made = chosen();
    EXPECT_TRUE(made.mute);
    EXPECT_TRUE(made.invertLook);
    EXPECT_FLOAT_EQ(made.renderScale, 0.5f);

    back();
    EXPECT_FALSE(shown("Canvas/SettingsPnl"));
    EXPECT_TRUE(shown("Canvas/PlayBtn"));

    // The game started again on the same data.
    stop();
    start(scenes::kMenu, registered);
    EXPECT_EQ(chosen(), made);
    // The stored mute must already be in force here, before the settings panel is opened.
    EXPECT_FLOAT_EQ(world().service<audio::AudioBackend>()->masterVolume(), 0.0f);
    press("Canvas/SettingsBtn");
    EXPECT_EQ(widget(std::string(kWindow) + "InvertBtn/Caption").object().getComponent<ui::TextLabel>()->text,
              "On");
    press(std::string(kWindow) + "ResetBtn");
    EXPECT_EQ(chosen(), settings::PlayerSettings{});
    back();
    stop();
    // The second restart shows that the reset was stored too, and did not change only the running
    // game.
    start(scenes::kMenu, registered);
    EXPECT_EQ(chosen(), settings::PlayerSettings{});
}

TEST_P(SettingsByHandTest, FromThePausePanelAndBackToIt) {
    start(scenes::kShop);
    auto* manager = MySuperMarketGameManager::ins;
    ASSERT_NE(manager, nullptr);
    switch (GetParam()) {
    case Device::Mouse:
        key(SDLK_ESCAPE);
        break;
    case Device::Touch:
        tap(widget("Canvas/PauseBtn").screenRect().center());
        break;
    case Device::Pad:
        padButton(SDL_CONTROLLER_BUTTON_START);
        break;
    }
    ASSERT_TRUE(manager->PausePnl->activeInHierarchy());
    press("Canvas/PausePnl/SettingsBtn");
    EXPECT_TRUE(shown("Canvas/SettingsPnl"));
    EXPECT_FALSE(manager->PausePnl->activeInHierarchy()) << "the settings take its place";
    press(std::string(kWindow) + "ShadowsBtn");
    EXPECT_FALSE(chosen().shadows);
    // Thirty frames give a game that wrongly resumed time to show it. Closing the settings must
    // then lead back to the pause panel, and the time scale is expected at 1 only after ResumeBtn.
    frames(30);
    EXPECT_EQ(world().time().timeScale, 0.0f) << "the game stays paused";
    back();
    EXPECT_FALSE(shown("Canvas/SettingsPnl"));
    ASSERT_TRUE(manager->PausePnl->activeInHierarchy());
    press("Canvas/PausePnl/ResumeBtn");
    EXPECT_FALSE(manager->PausePnl->activeInHierarchy());
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, SettingsByHandTest,
                         testing::Values(Device::Mouse, Device::Touch, Device::Pad),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::string(nameOf(info.param));
                         });

// The look settings turn the view that the device's own motion turns, in the first-person body.
class LookSettingsByHandTest : public SettingsByHandTest {};

// A TEST_F has no device parameter, so press(), slideVolume() and back(), which call GetParam(),
// cannot be used here; click() and frames() can.
TEST_F(LookSettingsByHandTest, SensitivityAndInvertTurnTheCapturedMouse) {
    start(scenes::kShop);
    eng::SceneObject* player = world().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* walker = player->getComponent<fpkit::FirstPersonWalker>();
    ASSERT_NE(walker, nullptr);
    click(world().screenSize() * 0.5f); // takes the pointer
    ASSERT_TRUE(devices_->sdl().pointerCaptured());

    struct Case {
        float sensitivity;
        bool invert;
    };
    for (const Case c : {Case{1.0f, false}, Case{2.0f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(std::to_string(c.sensitivity) + (c.invert ? " inverted" : ""));
        auto& values = *world().service<settings::PlayerSettings>();
        values.lookSensitivity = c.sensitivity;
        values.invertLook = c.invert;
        // Read anew for each case, because the view stays where the last case turned it.
        const float yaw = walker->yaw();
        const float pitch = walker->pitch();
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.xrel = 20;
        motion.motion.yrel = -10; // up the screen
        testapp::pushEvent(motion);
        frames(1);
        // Brings the difference into the range from -180 to 180, in case the yaw wraps. From 358
        // to 2.4 the plain difference is -355.6; adding 540 gives 184.4, and taking 180 off leaves
        // 4.4.
        const float turned = std::fmod(walker->yaw() - yaw + 540.0f, 360.0f) - 180.0f;
        // At 0.22 degrees a unit, 20 units turn 4.4 degrees at sensitivity 1, 8.8 at 2 and 2.2 at
        // 0.5.
        EXPECT_NEAR(turned, 20.0f * 0.22f * c.sensitivity, 0.01f);
        // SDL's y grows downwards, so a yrel of -10 raises the pitch, by 2.2 at sensitivity 1; the
        // inverted case at 0.5 gives -1.1.
        EXPECT_NEAR(walker->pitch() - pitch, 10.0f * 0.22f * c.sensitivity * (c.invert ? -1.0f : 1.0f),
                    0.01f);
    }
}

} // namespace
