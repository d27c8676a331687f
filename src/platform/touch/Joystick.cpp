#include "platform/touch/Joystick.h"

#include "platform/touch/ControlRegistry.h"

#include <cmath>

namespace touch {

const eng::ClassInfo& Joystick::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Joystick>("Joystick");
    return info;
}

eng::Vec2 Joystick::value() const {
    if (!held() || radius <= 0.0f) return eng::Vec2(0.0f);
    const eng::Vec2 v = touch_.offset / radius;
    const float length = glm::length(v);
    if (length <= deadZone) return eng::Vec2(0.0f);
    // Rescale past the dead zone so that the stick still reaches full speed at the rim.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return v / length * scaled;
}

eng::Vec2 Joystick::baseCenter() const {
    return held() ? touch_.origin : screenRect().center();
}

eng::Vec2 Joystick::knobCenter() const {
    return baseCenter() + touch_.offset;
}

void Joystick::begin(int finger, eng::Vec2 screenPoint) {
    touch_.finger = finger;
    // The stick centres under the thumb, so that a touch anywhere in its area starts at rest.
    touch_.origin = screenPoint;
    touch_.offset = eng::Vec2(0.0f);
}

void Joystick::move(eng::Vec2 screenPoint) {
    if (!held()) return;
    eng::Vec2 offset = screenPoint - touch_.origin;
    const float length = glm::length(offset);
    if (length > radius && length > 0.0f) offset *= radius / length;
    touch_.offset = offset;
}

void Joystick::release() {
    touch_.finger = kNoFinger;
    touch_.offset = eng::Vec2(0.0f);
}

void Joystick::onEnable() {
    ControlRegistry::enter(*this);
}

void Joystick::onDisable() {
    ControlRegistry::leave(*this);
    release();
}

} // namespace touch
