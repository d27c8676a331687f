#include "platform/touch/Joystick.h"

#include "platform/touch/ControlRegistry.h"

#include <cmath>

namespace touch {

const eng::ClassInfo& Joystick::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Joystick>("Joystick");
    return info;
}

Joystick::Joystick(const Joystick& other)
    : eng::Cloneable<Joystick, ui::Widget>(other), radius(other.radius), deadZone(other.deadZone),
      baseColor(other.baseColor), knobColor(other.knobColor) {}

eng::Vec2 Joystick::value() const {
    if (!held() || radius <= 0.0f) return eng::Vec2(0.0f);
    const eng::Vec2 v = offset_ / radius;
    const float length = glm::length(v);
    if (length <= deadZone) return eng::Vec2(0.0f);
    // Rescale past the dead zone so that the stick still reaches full speed at the rim.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return v / length * scaled;
}

eng::Vec2 Joystick::baseCenter() const {
    return held() ? origin_ : screenRect().center();
}

eng::Vec2 Joystick::knobCenter() const {
    return baseCenter() + offset_;
}

void Joystick::begin(int finger, eng::Vec2 screenPoint) {
    finger_ = finger;
    // The stick centres under the thumb, so that a touch anywhere in its area starts at rest.
    origin_ = screenPoint;
    offset_ = eng::Vec2(0.0f);
}

void Joystick::move(eng::Vec2 screenPoint) {
    if (!held()) return;
    eng::Vec2 offset = screenPoint - origin_;
    const float length = glm::length(offset);
    if (length > radius && length > 0.0f) offset *= radius / length;
    offset_ = offset;
}

void Joystick::release() {
    finger_ = kNoFinger;
    offset_ = eng::Vec2(0.0f);
}

void Joystick::onEnable() {
    ControlRegistry::enter(*this);
}

void Joystick::onDisable() {
    ControlRegistry::leave(*this);
    release();
}

} // namespace touch
