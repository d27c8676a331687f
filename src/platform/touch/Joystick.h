#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/RunState.h"
#include "platform/touch/NoFinger.h"
#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace touch {

// The on-screen stick. A finger that lands inside its rectangle takes it; the knob follows the
// finger up to `radius` layout pixels from where it landed, and value() is that offset as a
// fraction of the radius. It lets go when the finger lifts or the stick is hidden.
class Joystick : public eng::Cloneable<Joystick, ui::Widget> {
public:
    ENG_CLASS_INFO

    Joystick() { raycastTarget = true; }

    float radius = 70.0f;
    // Offsets shorter than this fraction of the radius count as none (a resting thumb).
    float deadZone = 0.12f;
    ui::Color baseColor{1.0f, 1.0f, 1.0f, 0.22f};
    ui::Color knobColor{1.0f, 1.0f, 1.0f, 0.65f};

    bool held() const { return touch_.finger != kNoFinger; }
    int finger() const { return touch_.finger; }
    // -1..1 on each axis, length at most 1: x to the right, y upwards on the screen.
    eng::Vec2 value() const;
    // Where the knob's centre is drawn (screen pixels): the rectangle's centre while free.
    eng::Vec2 knobCenter() const;
    eng::Vec2 baseCenter() const;

    void begin(int finger, eng::Vec2 screenPoint);
    void move(eng::Vec2 screenPoint);
    void release();

    void onEnable() override;
    void onDisable() override;

private:
    // A copy has the settings, not the finger.
    struct Touch {
        int finger = kNoFinger;
        eng::Vec2 origin{0.0f};
        eng::Vec2 offset{0.0f};
    };
    eng::RunState<Touch> touch_;
};

} // namespace touch
