#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

namespace eng {
class SceneObject;
}

// Switches the coin animation off a little while after it was set going.
class autoOffAnimation : public eng::Cloneable<autoOffAnimation, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr float kOffDelay = 2.0f;

    // The coin animation to switch off; set by the scene.
    eng::ObjectRef coinAnimation;

    // Arranges for coinActivationOff to run kOffDelay seconds of game time from now.
    void coinActivation();
    // Hides coinAnimation.
    void coinActivationOff();
};

// Puts autoOffAnimation on `coinAnimation` itself, aimed at it. A control or animation event
// then calls coinActivation (for a button: a persistent call autoOffAnimation.coinActivation
// on the coin animation's object).
autoOffAnimation& addCoinAutoOff(eng::SceneObject& coinAnimation);
