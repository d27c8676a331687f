/*
 * Hides a coin animation by a delayed call: coinActivation schedules coinActivationOff, which
 * switches the referenced object off. addCoinAutoOff attaches the behaviour and sets that
 * reference, without which the delayed call does nothing.
 */
#include "game/interaction/autoOffAnimation.h"

#include "platform/engine/SceneObject.h"

const eng::ClassInfo& autoOffAnimation::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<autoOffAnimation>("autoOffAnimation")
            .operation<&autoOffAnimation::coinActivation>("coinActivation")
            .operation<&autoOffAnimation::coinActivationOff>("coinActivationOff")
            .field<&autoOffAnimation::coinAnimation>("coinAnimation");
    return info;
}

void autoOffAnimation::coinActivation() {
    invoke<&autoOffAnimation::coinActivationOff>(kOffDelay);
}

void autoOffAnimation::coinActivationOff() {
    if (eng::SceneObject* coins = coinAnimation.get()) coins->setActive(false);
}

autoOffAnimation& addCoinAutoOff(eng::SceneObject& coinAnimation) {
    autoOffAnimation* autoOff = coinAnimation.getComponent<autoOffAnimation>();
    // An object that already has the behaviour keeps it, so calling this twice adds no second one.
    if (autoOff == nullptr) autoOff = &coinAnimation.addComponent<autoOffAnimation>();
    autoOff->coinAnimation = coinAnimation;
    return *autoOff;
}
