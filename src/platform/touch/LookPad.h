#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/touch/NoFinger.h"
#include "platform/ui/Widget.h"

namespace touch {

// The look area: a finger dragged across its rectangle turns the view. It is invisible and
// takes no presses of its own, so a tap on it still reaches the game's own ray casts.
class LookPad : public eng::Cloneable<LookPad, ui::Widget> {
public:
    ENG_CLASS_INFO

    LookPad() = default;
    // A copy has the settings, not the finger.
    LookPad(const LookPad& other);

    float degreesPerPixel = 0.18f;

    bool held() const { return finger_ != kNoFinger; }
    int finger() const { return finger_; }

    void begin(int finger, eng::Vec2 screenPoint);
    void move(eng::Vec2 screenPoint);
    void release();
    // Degrees turned since the last call (x to the right, y upwards), then starts afresh.
    eng::Vec2 takeLook();

    void onEnable() override;
    void onDisable() override;

private:
    int finger_ = kNoFinger;
    eng::Vec2 last_{0.0f};
    eng::Vec2 pending_{0.0f};
};

} // namespace touch
