#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/RunState.h"
#include "platform/touch/NoFinger.h"
#include "platform/ui/Widget.h"

namespace touch {

// The look area: a finger dragged across its rectangle turns the view. It is invisible and
// takes no presses of its own, so a tap on it still reaches the game's own ray casts.
class LookPad : public eng::Cloneable<LookPad, ui::Widget> {
public:
    ENG_CLASS_INFO

    float degreesPerPixel = 0.18f;

    bool held() const { return touch_.finger != kNoFinger; }
    int finger() const { return touch_.finger; }

    void begin(int finger, eng::Vec2 screenPoint);
    void move(eng::Vec2 screenPoint);
    void release();
    // Degrees turned since the last call (x to the right, y upwards), then starts afresh.
    eng::Vec2 takeLook();

    void onEnable() override;
    void onDisable() override;

private:
    // A copy has the settings, not the finger.
    struct Touch {
        int finger = kNoFinger;
        eng::Vec2 last{0.0f};
        eng::Vec2 pending{0.0f};
    };
    eng::RunState<Touch> touch_;
};

} // namespace touch
