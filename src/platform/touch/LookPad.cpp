/*
 * Turns a finger's drag into degrees of view turn: begin() sets the starting point, each move()
 * adds the step since the last point, and takeLook() hands over the sum and clears it.
 */
#include "platform/touch/LookPad.h"

#include "platform/touch/ControlRegistry.h"

namespace touch {

const eng::ClassInfo& LookPad::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<LookPad>("LookPad");
    return info;
}

void LookPad::begin(int finger, eng::Vec2 screenPoint) {
    touch_.finger = finger;
    touch_.last = screenPoint;
}

void LookPad::move(eng::Vec2 screenPoint) {
    if (!held()) return;
    // At the default 0.18 degrees per pixel, a step of 50 pixels to the right adds 9 degrees.
    touch_.pending += (screenPoint - touch_.last) * degreesPerPixel;
    touch_.last = screenPoint;
}

// The pending turn outlives the lift, so the end of a drag still reaches the next takeLook().
void LookPad::release() {
    touch_.finger = kNoFinger;
}

eng::Vec2 LookPad::takeLook() {
    const eng::Vec2 look = touch_.pending;
    touch_.pending = eng::Vec2(0.0f);
    return look;
}

void LookPad::onEnable() {
    ControlRegistry::enter(*this);
}

void LookPad::onDisable() {
    ControlRegistry::leave(*this);
    release();
    touch_.pending = eng::Vec2(0.0f);
}

} // namespace touch
