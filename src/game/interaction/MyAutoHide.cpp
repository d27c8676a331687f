#include "game/interaction/MyAutoHide.h"

#include "platform/engine/SceneObject.h"

const eng::ClassInfo& MyAutoHide::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyAutoHide>("MyAutoHide");
    return info;
}

void MyAutoHide::onEnable() {
    // A wait left over from an earlier appearance (the behaviour switched off and on while its
    // object stayed shown) must not cut this one short.
    stopAllSequences();
    startSequence(HideAfterDelay());
}

eng::Sequence MyAutoHide::HideAfterDelay() {
    co_await eng::wait(hideDelay);
    object().setActive(false);
}

MyAutoHide& addAutoHide(eng::SceneObject& message, float hideDelay) {
    MyAutoHide* autoHide = message.getComponent<MyAutoHide>();
    if (autoHide == nullptr) autoHide = &message.addComponent<MyAutoHide>();
    autoHide->hideDelay = hideDelay;
    return *autoHide;
}
