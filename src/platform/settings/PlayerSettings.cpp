/*
 * Moves the player's settings between memory and a key-value store, keeping the numbers in range
 * both ways. Loading starts from the defaults for keys the store can't supply; loading and saving
 * both pass through the same clamping step, so an out-of-range number is neither returned nor
 * written. Clamping works on a copy and leaves the flags as they are.
 */
#include "platform/settings/PlayerSettings.h"

#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace settings {

namespace {

// NaN has no nearest bound, so it becomes the fallback; an infinity goes to the bound on its side.
float clampOr(float value, float low, float high, float fallback) {
    if (!std::isfinite(value)) return std::isnan(value) ? fallback : (value > 0.0f ? high : low);
    return std::clamp(value, low, high);
}

// The allowed scale nearest to `value`.
float nearestRenderScale(float value, float fallback) {
    if (std::isnan(value)) return fallback;
    if (std::isinf(value))
        return value > 0.0f ? PlayerSettings::kRenderScales.back() : PlayerSettings::kRenderScales.front();
    float best = PlayerSettings::kRenderScales.front();
    // The strict comparison keeps the earlier entry when two are equally near.
    for (const float scale : PlayerSettings::kRenderScales)
        if (std::abs(scale - value) < std::abs(best - value)) best = scale;
    return best;
}

} // namespace

PlayerSettings PlayerSettings::clamped() const {
    const PlayerSettings defaults;
    PlayerSettings out = *this;
    out.volume = clampOr(volume, 0.0f, 1.0f, defaults.volume);
    out.lookSensitivity = clampOr(lookSensitivity, kMinLook, kMaxLook, defaults.lookSensitivity);
    out.renderScale = nearestRenderScale(renderScale, defaults.renderScale);
    return out;
}

PlayerSettings PlayerSettings::load(const SettingsStore& store) {
    const PlayerSettings defaults;
    const auto flag = [&store](std::string_view key, bool fallback) {
        // Any stored number but 0 reads as true.
        return store.getInt(key, fallback ? 1 : 0) != 0;
    };
    PlayerSettings read;
    read.volume = store.getFloat(kVolumeKey, defaults.volume);
    read.mute = flag(kMuteKey, defaults.mute);
    read.lookSensitivity = store.getFloat(kLookKey, defaults.lookSensitivity);
    read.invertLook = flag(kInvertLookKey, defaults.invertLook);
    read.shadows = flag(kShadowsKey, defaults.shadows);
    read.renderScale = store.getFloat(kRenderScaleKey, defaults.renderScale);
    return read.clamped();
}

void PlayerSettings::save(SettingsStore& store) const {
    const PlayerSettings values = clamped();
    store.setFloat(kVolumeKey, values.volume);
    store.setInt(kMuteKey, values.mute ? 1 : 0);
    store.setFloat(kLookKey, values.lookSensitivity);
    store.setInt(kInvertLookKey, values.invertLook ? 1 : 0);
    store.setInt(kShadowsKey, values.shadows ? 1 : 0);
    store.setFloat(kRenderScaleKey, values.renderScale);
}

float PlayerSettings::nextRenderScale(float scale) {
    // Snapping first makes the exact float comparison below sound, as the result is copied from
    // the table; the last entry wraps to the first.
    const float current = nearestRenderScale(scale, 1.0f);
    for (size_t i = 0; i < kRenderScales.size(); ++i)
        if (kRenderScales[i] == current) return kRenderScales[(i + 1) % kRenderScales.size()];
    // Reached only for a NaN scale when the table has no 1.0.
    return kRenderScales.back();
}

} // namespace settings
