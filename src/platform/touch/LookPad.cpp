#include "platform/touch/LookPad.h"

#include "platform/touch/ControlRegistry.h"

namespace touch {

const eng::ClassInfo& LookPad::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<LookPad>("LookPad");
    return info;
}

LookPad::LookPad(const LookPad& other)
    : eng::Cloneable<LookPad, ui::Widget>(other), degreesPerPixel(other.degreesPerPixel) {}

void LookPad::begin(int finger, eng::Vec2 screenPoint) {
    finger_ = finger;
    last_ = screenPoint;
}

void LookPad::move(eng::Vec2 screenPoint) {
    if (!held()) return;
    pending_ += (screenPoint - last_) * degreesPerPixel;
    last_ = screenPoint;
}

void LookPad::release() {
    finger_ = kNoFinger;
}

eng::Vec2 LookPad::takeLook() {
    const eng::Vec2 look = pending_;
    pending_ = eng::Vec2(0.0f);
    return look;
}

void LookPad::onEnable() {
    ControlRegistry::enter(*this);
}

void LookPad::onDisable() {
    ControlRegistry::leave(*this);
    release();
    pending_ = eng::Vec2(0.0f);
}

} // namespace touch
