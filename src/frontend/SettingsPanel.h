#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/settings/PlayerSettings.h"

namespace ui {
class Slider;
class TextLabel;
} // namespace ui

// The settings panel of the menu and the pause panel: sound volume and mute, look sensitivity and
// invert, shadows and render scale, a reset to the defaults and a way back. Every change is saved
// at once and changes the world's settings::PlayerSettings, which the runner hands on to the
// sound, the look and the picture; without that service the panel keeps its own values.
class SettingsPanel : public eng::Cloneable<SettingsPanel, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<ui::Slider> volume;      // 0..1
    eng::Ref<ui::Slider> sensitivity; // PlayerSettings' look range
    eng::Ref<ui::TextLabel> muteState, invertState, shadowsState, renderScaleState;
    // The panel it was opened from (the pause panel): hidden while this one shows, shown on Back.
    eng::ObjectRef openedFrom;

    void awake() override;
    void onEnable() override;

    void Open();
    void Back();
    void Reset();
    void ToggleMute();
    void ToggleInvert();
    void ToggleShadows();
    void NextRenderScale();

    const settings::PlayerSettings& values() const;

private:
    settings::PlayerSettings& current();
    void change(const settings::PlayerSettings& next);
    // The widgets show the current values (without notifying the sliders' listeners).
    void refresh();

    settings::PlayerSettings own_ = {};
};
