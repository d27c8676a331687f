/*
 * Connects the settings panel's sliders, toggles and labels to one set of player settings. Every
 * edit, from a slider listener or a toggle, copies the current settings, alters one field and
 * passes the copy to change(), which clamps it, stores it and redraws the widgets. The settings
 * live in the world's service when there is one and otherwise in own_; current() and values() make
 * that choice anew at each call. awake() has to run before the sliders have any effect, since it
 * attaches their listeners.
 */
#include "frontend/SettingsPanel.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <cmath>
#include <string>

namespace {

const char* onOff(bool on) {
    return on ? "On" : "Off";
}

// Rounds to the nearest whole percent instead of cutting off: 0.666 gives 66.6 and so "67%", where
// the cast alone would give "66%".
std::string percent(float fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

} // namespace

const eng::ClassInfo& SettingsPanel::staticClassInfo() {
    using P = SettingsPanel;
    static const eng::ClassInfo info = eng::ClassInfo::of<P>("SettingsPanel")
                                           .operation<&P::Open>("Open")
                                           .operation<&P::Back>("Back")
                                           .operation<&P::Reset>("Reset")
                                           .operation<&P::ToggleMute>("ToggleMute")
                                           .operation<&P::ToggleInvert>("ToggleInvert")
                                           .operation<&P::ToggleShadows>("ToggleShadows")
                                           .operation<&P::NextRenderScale>("NextRenderScale")
                                           .field<&P::volume>("volume")
                                           .field<&P::sensitivity>("sensitivity")
                                           .field<&P::muteState>("muteState")
                                           .field<&P::invertState>("invertState")
                                           .field<&P::shadowsState>("shadowsState")
                                           .field<&P::renderScaleState>("renderScaleState")
                                           .field<&P::openedFrom>("openedFrom");
    return info;
}

settings::PlayerSettings& SettingsPanel::current() {
    settings::PlayerSettings* shared = world().service<settings::PlayerSettings>();
    return shared != nullptr ? *shared : own_;
}

// Must choose the same source as current(), or refresh() would show settings other than those
// change() has just written.
const settings::PlayerSettings& SettingsPanel::values() const {
    const settings::PlayerSettings* shared = world().service<settings::PlayerSettings>();
    return shared != nullptr ? *shared : own_;
}

void SettingsPanel::awake() {
    own_ = settings::PlayerSettings::load(settings::store());
    // The listeners hold a Ref instead of a bare `this` and test it on each call, so a slider that
    // outlives the panel does nothing.
    const eng::Ref<SettingsPanel> self(this);
    if (ui::Slider* slider = volume.get()) {
        // The range is set before the listener is added, so these two calls cannot reach change()
        // and save a value the player did not choose.
        slider->setMinValue(0.0f);
        slider->setMaxValue(1.0f);
        slider->onValueChanged.addListener([self](float value) {
            if (SettingsPanel* panel = self.get()) {
                settings::PlayerSettings next = panel->current();
                next.volume = value;
                panel->change(next);
            }
        });
    }
    if (ui::Slider* slider = sensitivity.get()) {
        slider->setMinValue(settings::PlayerSettings::kMinLook);
        slider->setMaxValue(settings::PlayerSettings::kMaxLook);
        slider->onValueChanged.addListener([self](float value) {
            if (SettingsPanel* panel = self.get()) {
                settings::PlayerSettings next = panel->current();
                next.lookSensitivity = value;
                panel->change(next);
            }
        });
    }
}

void SettingsPanel::onEnable() {
    refresh();
}

void SettingsPanel::Open() {
    if (eng::SceneObject* from = openedFrom.get()) from->setActive(false);
    object().setActive(true);
    // Covers a panel that was already active, where setActive(true) changes nothing that would
    // lead to onEnable().
    refresh();
}

void SettingsPanel::Back() {
    // change() has already saved each edit; the flush on leaving asks the store to write out what
    // it still holds.
    settings::store().flush();
    object().setActive(false);
    if (eng::SceneObject* from = openedFrom.get()) from->setActive(true);
}

void SettingsPanel::Reset() {
    change(settings::PlayerSettings{});
    settings::store().flush();
}

void SettingsPanel::ToggleMute() {
    settings::PlayerSettings next = current();
    next.mute = !next.mute;
    change(next);
}

void SettingsPanel::ToggleInvert() {
    settings::PlayerSettings next = current();
    next.invertLook = !next.invertLook;
    change(next);
}

void SettingsPanel::ToggleShadows() {
    settings::PlayerSettings next = current();
    next.shadows = !next.shadows;
    change(next);
}

void SettingsPanel::NextRenderScale() {
    settings::PlayerSettings next = current();
    next.renderScale = settings::PlayerSettings::nextRenderScale(next.renderScale);
    change(next);
}

void SettingsPanel::change(const settings::PlayerSettings& next) {
    settings::PlayerSettings& values = current();
    // Assigned in place, so whoever reads the shared service sees the new values without being
    // told. The refresh comes last because it reads them back, which makes the widgets show the
    // clamped result and not the raw input.
    values = next.clamped();
    values.save(settings::store());
    refresh();
}

void SettingsPanel::refresh() {
    const settings::PlayerSettings& shown = values();
    // A notifying setter would call the listener from awake(), which calls change() and then
    // refresh() again.
    if (ui::Slider* slider = volume.get()) slider->setValueWithoutNotify(shown.volume);
    if (ui::Slider* slider = sensitivity.get()) slider->setValueWithoutNotify(shown.lookSensitivity);
    if (ui::TextLabel* label = muteState.get()) label->text = onOff(shown.mute);
    if (ui::TextLabel* label = invertState.get()) label->text = onOff(shown.invertLook);
    if (ui::TextLabel* label = shadowsState.get()) label->text = onOff(shown.shadows);
    if (ui::TextLabel* label = renderScaleState.get()) label->text = percent(shown.renderScale);
}
