/*
 * Drives the settings panel from the menu through Hand, reading the World to learn where a widget
 * is and when the panel has opened or closed. A widget is looked up by path when its turn comes,
 * then pressed at its centre, or reached with the pad's focus and pressed with A. The first step
 * that fails ends the run with a sentence saying which, and settings already changed stay changed.
 */
#include "app/autoplay/HandSettings.h"

#include "app/autoplay/Hand.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <cmath>
#include <functional>

namespace autoplay {

namespace {

constexpr const char* kPanel = "Canvas/SettingsPnl";
constexpr const char* kWindow = "Canvas/SettingsPnl/Window/";
constexpr int kPadSteps = 16;

// Null stands for three cases alike: no object at the path, an object without a widget, or a
// widget that does not show.
ui::Widget* shown(eng::World& world, const std::string& path) {
    eng::SceneObject* object = world.find(path);
    ui::Widget* widget = object != nullptr ? object->getComponent<ui::Widget>() : nullptr;
    return widget != nullptr && widget->visible() ? widget : nullptr;
}

bool waitFor(Hand& hand, const std::function<bool()>& done) {
    for (int frame = 0; frame < 120; ++frame) {
        // Asked before a frame is spent, so a condition that already holds costs no game time.
        if (done()) return true;
        hand.frames(1);
    }
    return done();
}

// Where a widget comes in the pad's up and down order: reading order, rows 24 pixels apart.
float readingOrder(const ui::Widget& widget) {
    const eng::Vec2 centre = widget.screenRect().center();
    // The row outweighs x, so x only orders widgets within a row. A centre at (300, 480) gives -20
    // * 1e5 + 300 = -1999700; one at y 456 is row 19 and gives a larger number, so it comes later.
    return -std::round(centre.y / 24.0f) * 1e5f + centre.x;
}

// Moves the pad's focus onto `target` as a player does, watching the ring: down or up through
// the controls until it rests there.
bool padFocusOn(Hand& hand, const ui::Widget& target) {
    for (int step = 0; step < kPadSteps; ++step) {
        const ui::Widget* focus = hand.padFocus();
        if (focus == &target) return true;
        const bool before = focus != nullptr && readingOrder(target) < readingOrder(*focus);
        hand.pad(before ? Hand::PadKey::Up : Hand::PadKey::Down); // the first press shows the focus
    }
    // The last press of the loop has not been looked at yet.
    return hand.padFocus() == &target;
}

bool press(eng::World& world, Hand& hand, const std::string& path) {
    ui::Widget* widget = shown(world, path);
    if (widget == nullptr) return false;
    if (hand.device() == Device::Pad) {
        if (!padFocusOn(hand, *widget)) return false;
        hand.pad(Hand::PadKey::A);
        return true;
    }
    hand.press(widget->screenRect().center());
    return true;
}

// A slider to about `fraction` of its range: pressed there, or moved by the pad in tenths.
bool slide(eng::World& world, Hand& hand, const std::string& path, float fraction) {
    auto* slider = dynamic_cast<ui::Slider*>(shown(world, path));
    if (slider == nullptr) return false;
    if (hand.device() != Device::Pad) {
        const ui::Rect r = slider->screenRect();
        hand.press({r.min.x + r.width() * fraction, r.center().y});
        return true;
    }
    if (!padFocusOn(hand, *slider)) return false;
    // Counted once from the value before the first press: from 0.8 to 0.5 is -3, three presses
    // Left.
    const int tenths = static_cast<int>(std::lround((fraction - slider->normalizedValue()) * 10.0f));
    for (int i = 0; i < std::abs(tenths); ++i)
        hand.pad(tenths > 0 ? Hand::PadKey::Right : Hand::PadKey::Left);
    return true;
}

} // namespace

std::string chooseSettings(eng::World& world, Hand& hand, bool picture) {
    if (!press(world, hand, "Canvas/SettingsBtn")) return "no settings button on the menu";
    if (!waitFor(hand, [&] { return shown(world, std::string(kWindow) + "CloseBtn") != nullptr; }))
        return "the settings panel did not open";
    const std::string window = kWindow;
    if (!slide(world, hand, window + "VolumeSlider", 0.5f)) return "no volume slider";
    if (!slide(world, hand, window + "LookSlider", 0.4f)) return "no look sensitivity slider";
    if (!press(world, hand, window + "InvertBtn")) return "could not press InvertBtn";
    if (picture) {
        for (const char* toggle : {"ShadowsBtn", "RenderScaleBtn"})
            if (!press(world, hand, window + toggle)) return std::string("could not press ") + toggle;
    }
    if (hand.device() == Device::Pad) {
        hand.pad(Hand::PadKey::B);
    } else if (!press(world, hand, window + "CloseBtn")) {
        return "no Back button";
    }
    // The panel must still be found and be inactive; a missing object does not count as closed.
    if (!waitFor(hand, [&] {
            const eng::SceneObject* panel = world.find(kPanel);
            return panel != nullptr && !panel->activeInHierarchy();
        }))
        return "the settings panel did not close";
    const auto* chosen = world.service<settings::PlayerSettings>();
    // The presses are judged by their result: at least one setting must now differ from a
    // default-constructed PlayerSettings.
    if (chosen != nullptr && *chosen == settings::PlayerSettings{}) return "the settings kept their defaults";
    return {};
}

} // namespace autoplay
