// The settings panel on its own: what it shows is what the store holds, in range whatever was
// stored; each change is saved at once and reaches the world's settings; Reset brings the
// defaults back; Back returns to the panel it was opened from.
#include "frontend/SettingsPanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace {

using settings::PlayerSettings;

// The panel as a scene builds it, without the layout.
class SettingsPanelTest : public testsupport::StoreFixture {
protected:
    // Builds a fresh world each time, so a test can call it twice: the old world is destroyed and
    // every pointer below is set again to an object in the new one. The shared settings must be
    // filled before the call, since they are registered as a service only here.
    void build() {
        world = std::make_unique<eng::World>();
        if (shared) world->setService<PlayerSettings>(&*shared);
        world->build([&] {
            from = &world->createObject("PausePnl");
            eng::SceneObject& object = world->createObject("SettingsPnl");
            // The object is switched off before the panel is added, so the panel starts closed and
            // Open() is what shows it.
            object.setActive(false);
            panel = &object.addComponent<SettingsPanel>();
            const auto child = [&](const char* name) -> eng::SceneObject& {
                return world->createObject(name, &object);
            };
            volume = &child("Volume").addComponent<ui::Slider>();
            sensitivity = &child("Look").addComponent<ui::Slider>();
            mute = &child("Mute").addComponent<ui::TextLabel>();
            invert = &child("Invert").addComponent<ui::TextLabel>();
            shadows = &child("Shadows").addComponent<ui::TextLabel>();
            scale = &child("Scale").addComponent<ui::TextLabel>();
            panel->volume = volume;
            panel->sensitivity = sensitivity;
            panel->muteState = mute;
            panel->invertState = invert;
            panel->shadowsState = shadows;
            panel->renderScaleState = scale;
            // Open() hides this object and Back() shows it again, which the first test checks from
            // both sides.
            panel->openedFrom = *from;
        });
        world->step(testsupport::kFrame);
    }
    void open() {
        panel->Open();
        world->step(testsupport::kFrame);
    }

    // Left empty, no service is registered and the panel works from the store alone. The world
    // keeps a pointer into this optional, so it is declared first: members are destroyed in
    // reverse order, and the world goes while the settings still exist.
    std::optional<PlayerSettings> shared; // the world's settings, when the test gives it some
    std::unique_ptr<eng::World> world;
    eng::SceneObject* from = nullptr;
    SettingsPanel* panel = nullptr;
    ui::Slider* volume = nullptr;
    ui::Slider* sensitivity = nullptr;
    ui::TextLabel *mute = nullptr, *invert = nullptr, *shadows = nullptr, *scale = nullptr;
};

TEST_F(SettingsPanelTest, ChangesAreSavedAtOnceAndShownAgainWhenTheSceneIsBuiltAgain) {
    build();
    open();
    EXPECT_FALSE(from->activeSelf()) << "it takes the place of the panel it was opened from";
    volume->setValue(0.25f); // as a drag does
    sensitivity->setValue(2.0f);
    panel->ToggleMute();
    panel->ToggleInvert();
    panel->ToggleShadows();
    // Two presses from the default of 100% end on 75%, seen below as 0.75f in the store and "75%"
    // on the label.
    panel->NextRenderScale();
    panel->NextRenderScale();
    EXPECT_FLOAT_EQ(store().getFloat(PlayerSettings::kVolumeKey), 0.25f);
    // The whole record is compared, so a change that upset another setting would fail too. Mute
    // and invert start off and shadows start on, so one press of each gives true, true and false.
    EXPECT_EQ(PlayerSettings::load(store()), (PlayerSettings{0.25f, true, 2.0f, true, false, 0.75f}));
    EXPECT_EQ(mute->text, "On");
    EXPECT_EQ(shadows->text, "Off");
    EXPECT_EQ(scale->text, "75%");
    panel->Back();
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_TRUE(from->activeSelf());

    // The new world has new sliders and labels and only the store is carried over, so the values
    // below can come from nowhere else.
    build();
    open();
    EXPECT_FLOAT_EQ(volume->value(), 0.25f);
    EXPECT_FLOAT_EQ(sensitivity->value(), 2.0f);
    EXPECT_EQ(invert->text, "On");
    EXPECT_EQ(scale->text, "75%");
}

TEST_F(SettingsPanelTest, ResetBringsBackTheDefaultsEverywhere) {
    // Every field differs from its default, so a field that Reset missed would show up in the
    // comparisons.
    shared = PlayerSettings{0.1f, true, 3.0f, true, false, 0.5f};
    shared->save(store());
    build();
    open();
    EXPECT_EQ(mute->text, "On");
    panel->Reset();
    // The world was given a pointer to this object, so Reset has to write into it; replacing a
    // private copy would leave it unchanged.
    EXPECT_EQ(*shared, PlayerSettings{}) << "the world's settings, which the sound and the look follow";
    EXPECT_EQ(PlayerSettings::load(store()), PlayerSettings{});
    EXPECT_FLOAT_EQ(volume->value(), 1.0f);
    EXPECT_FLOAT_EQ(sensitivity->value(), 1.0f);
    EXPECT_EQ(mute->text, "Off");
    EXPECT_EQ(invert->text, "Off");
    EXPECT_EQ(shadows->text, "On");
    EXPECT_EQ(scale->text, "100%");
}

TEST_F(SettingsPanelTest, HostileStoredValuesShowInRange) {
    // One bad value of each sort: not a number falls back to the default volume of 1, a huge look
    // speed is cut to the maximum, text that is no valid flag reads as off, and a negative scale
    // rises to 50%.
    store().setFloat(PlayerSettings::kVolumeKey, std::numeric_limits<float>::quiet_NaN());
    store().setFloat(PlayerSettings::kLookKey, 1e9f);
    store().setString(PlayerSettings::kMuteKey, "yes");
    store().setFloat(PlayerSettings::kRenderScaleKey, -4.0f);
    build();
    open();
    EXPECT_FLOAT_EQ(volume->value(), 1.0f);
    EXPECT_FLOAT_EQ(sensitivity->value(), PlayerSettings::kMaxLook);
    EXPECT_EQ(mute->text, "Off");
    EXPECT_EQ(scale->text, "50%");
    // The first change writes clean values over them.
    panel->ToggleShadows();
    // Only the shadows were toggled, yet volume and scale are replaced as well, because a change
    // saves the whole record.
    EXPECT_FLOAT_EQ(store().getFloat(PlayerSettings::kVolumeKey), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat(PlayerSettings::kRenderScaleKey), 0.5f);
}

} // namespace
