#pragma once

#include <array>
#include <string_view>

namespace settings {

class SettingsStore;

// The player's own choices of sound, look and picture, kept in the store under keys of their own
// ("settings."...), apart from the saved game. A world service
// (world.setService<settings::PlayerSettings>(&values)) that the runner loads at start and the
// settings panel changes; the runner hands each value to what it governs every frame.
struct PlayerSettings {
    static constexpr std::string_view kVolumeKey = "settings.volume";           // float 0..1
    static constexpr std::string_view kMuteKey = "settings.mute";               // int 0/1
    static constexpr std::string_view kLookKey = "settings.lookSensitivity";    // float, x the default turn
    static constexpr std::string_view kInvertLookKey = "settings.invertLook";   // int 0/1
    static constexpr std::string_view kShadowsKey = "settings.shadows";         // int 0/1
    static constexpr std::string_view kRenderScaleKey = "settings.renderScale"; // float, one of kRenderScales

    static constexpr float kMinLook = 0.25f;
    static constexpr float kMaxLook = 3.0f;
    // The scene's drawing buffer against the window: the full size, or fewer pixels for a slow GPU.
    static constexpr std::array<float, 3> kRenderScales{0.5f, 0.75f, 1.0f};

    float volume = 1.0f;
    bool mute = false;
    float lookSensitivity = 1.0f;
    bool invertLook = false;
    bool shadows = true;
    float renderScale = 1.0f;

    // The volume the sound plays at: none while muted.
    float effectiveVolume() const { return mute ? 0.0f : volume; }

    // The stored values; each one missing, of the wrong type or not a number reads as its default,
    // and one out of range as the nearest value in range.
    static PlayerSettings load(const SettingsStore& store);
    void save(SettingsStore& store) const;
    // Every value in range (what load() does to what it reads).
    PlayerSettings clamped() const;
    // The render scale after `scale`, wrapping round.
    static float nextRenderScale(float scale);

    bool operator==(const PlayerSettings&) const = default;
};

} // namespace settings
