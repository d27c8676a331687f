#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

namespace eng {
class SceneObject;
}

// A message that hides itself: every time its object is shown it stays up for `hideDelay`
// seconds of game time and then hides its own object.
class MyAutoHide : public eng::Cloneable<MyAutoHide, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr float kDefaultHideDelay = 3.0f;

    float hideDelay = kDefaultHideDelay;

    void onEnable() override;

private:
    eng::Sequence HideAfterDelay();
};

// Lets `message` hide itself `hideDelay` seconds after each time it is shown. Scene builders
// call it on their message objects; calling it again on the same object only changes the delay.
MyAutoHide& addAutoHide(eng::SceneObject& message, float hideDelay = MyAutoHide::kDefaultHideDelay);
