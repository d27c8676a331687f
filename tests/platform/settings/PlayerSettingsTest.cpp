// The player's settings as the store keeps them: what is saved reads back, and a stored value
// that is missing, of another type, not a number or out of range reads as a usable one.
#include "platform/settings/PlayerSettings.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <memory>
#include <string>

namespace {

using settings::PlayerSettings;

// NaN compares false with every number, so a plain range test does not catch it; it needs rows of
// its own below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(PlayerSettingsTest, AnEmptyStoreGivesTheDefaults) {
    const auto store = settings::SettingsStore::openInMemory();
    EXPECT_EQ(PlayerSettings::load(*store), PlayerSettings{});
    EXPECT_FALSE(store->hasKey(PlayerSettings::kVolumeKey)) << "reading creates no key";
}

// The chosen values must already be usable ones, since loading corrects the rest: 0.75 is one of
// the render scale's steps, and 2.5 has to stay within the look limits or it would not read back.
TEST(PlayerSettingsTest, SavedValuesReadBack) {
    const auto store = settings::SettingsStore::openInMemory();
    const PlayerSettings chosen{.volume = 0.3f,
                                .mute = true,
                                .lookSensitivity = 2.5f,
                                .invertLook = true,
                                .shadows = false,
                                .renderScale = 0.75f};
    chosen.save(*store);
    EXPECT_EQ(PlayerSettings::load(*store), chosen);
    // The keys are also read directly, which pins the stored form: mute is kept as the integer 1,
    // not just as something load understands.
    EXPECT_EQ(store->getInt(PlayerSettings::kMuteKey), 1);
    EXPECT_FLOAT_EQ(store->getFloat(PlayerSettings::kRenderScaleKey), 0.75f);
    // Muting silences the effective volume while the chosen 0.3 stays stored, as the comparison
    // above shows.
    EXPECT_FLOAT_EQ(chosen.effectiveVolume(), 0.0f);
}

// One bad value under one key. The other keys stay missing, and the whole settings are compared,
// so a bad value must not disturb its neighbours either.
struct Hostile {
    const char* what;
    std::string key;
    float floatValue;
    int32_t intValue;
    const char* stringValue; // stored instead when not null
    bool asInt;              // intValue is stored, else floatValue
    PlayerSettings expected;
};

class HostileStoredValue : public testing::TestWithParam<Hostile> {};

// Stores exactly one value, the text first if there is one, then the integer if asInt is set, else
// the float. The "volume as text" row therefore stores "loud" and its 0.0f goes unused. Each row
// opens a store of its own, so nothing from an earlier row is read.
TEST_P(HostileStoredValue, ReadsAsAUsableValue) {
    const Hostile& c = GetParam();
    const auto store = settings::SettingsStore::openInMemory();
    if (c.stringValue != nullptr) {
        store->setString(c.key, c.stringValue);
    } else if (c.asInt) {
        store->setInt(c.key, c.intValue);
    } else {
        store->setFloat(c.key, c.floatValue);
    }
    EXPECT_EQ(PlayerSettings::load(*store), c.expected);
}

// Starts from the defaults and applies one change, so a row names only the field that should
// differ. It takes a plain function pointer, so the lambdas passed to it cannot capture.
PlayerSettings with(void (*change)(PlayerSettings&)) {
    PlayerSettings values;
    change(values);
    return values;
}

// NaN and values of another type are expected to give the default, while a number below its range
// gives the lower limit: a volume of -2 or minus infinity reads as 0. Render scales land on a
// step, 0.8 on 0.75 and 0.01 on 0.5, but infinity gives the default. Any non-zero integer mutes,
// here -9.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStoredValue,
    testing::Values(
        Hostile{"volume NaN", std::string(PlayerSettings::kVolumeKey), kNaN, 0, nullptr, false, {}},
        Hostile{"volume above one", std::string(PlayerSettings::kVolumeKey), 7.0f, 0, nullptr, false, {}},
        Hostile{"volume below zero", std::string(PlayerSettings::kVolumeKey), -2.0f, 0, nullptr, false,
                with([](PlayerSettings& v) { v.volume = 0.0f; })},
        Hostile{"volume minus infinity", std::string(PlayerSettings::kVolumeKey), -kInfinity, 0, nullptr,
                false, with([](PlayerSettings& v) { v.volume = 0.0f; })},
        Hostile{"volume as text", std::string(PlayerSettings::kVolumeKey), 0.0f, 0, "loud", false, {}},
        Hostile{"sensitivity NaN", std::string(PlayerSettings::kLookKey), kNaN, 0, nullptr, false, {}},
        Hostile{"sensitivity huge", std::string(PlayerSettings::kLookKey), 1e30f, 0, nullptr, false,
                with([](PlayerSettings& v) { v.lookSensitivity = PlayerSettings::kMaxLook; })},
        Hostile{"sensitivity zero", std::string(PlayerSettings::kLookKey), 0.0f, 0, nullptr, false,
                with([](PlayerSettings& v) { v.lookSensitivity = PlayerSettings::kMinLook; })},
        Hostile{
            "render scale NaN", std::string(PlayerSettings::kRenderScaleKey), kNaN, 0, nullptr, false, {}},
        Hostile{"render scale tiny", std::string(PlayerSettings::kRenderScaleKey), 0.01f, 0, nullptr, false,
                with([](PlayerSettings& v) { v.renderScale = 0.5f; })},
        Hostile{"render scale between steps", std::string(PlayerSettings::kRenderScaleKey), 0.8f, 0, nullptr,
                false, with([](PlayerSettings& v) { v.renderScale = 0.75f; })},
        Hostile{"render scale infinite",
                std::string(PlayerSettings::kRenderScaleKey),
                kInfinity,
                0,
                nullptr,
                false,
                {}},
        Hostile{"mute any non-zero", std::string(PlayerSettings::kMuteKey), 0.0f, -9, nullptr, true,
                with([](PlayerSettings& v) { v.mute = true; })},
        Hostile{"shadows as a float", std::string(PlayerSettings::kShadowsKey), 0.0f, 0, nullptr, false, {}},
        Hostile{"invert as text", std::string(PlayerSettings::kInvertLookKey), 0.0f, 0, "yes", false, {}}),
    [](const testing::TestParamInfo<Hostile>& info) {
        // Test names may hold only letters, digits and underscores, so "volume NaN" becomes
        // "volume_NaN". They must also be unique, so two descriptions may not differ in
        // punctuation alone.
        std::string name = info.param.what;
        // The cast below matters because isalnum is undefined for a negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The steps form a ring, 0.5, 0.75, 1 and back to 0.5. NaN matches no step and must still lead
// into the ring, at 0.5.
TEST(PlayerSettingsTest, RenderScaleStepsRoundItsChoices) {
    EXPECT_FLOAT_EQ(PlayerSettings::nextRenderScale(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(PlayerSettings::nextRenderScale(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(PlayerSettings::nextRenderScale(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(PlayerSettings::nextRenderScale(kNaN), 0.5f);
}

} // namespace
