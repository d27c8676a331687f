/*
 * Keeps a group of messages exclusive by giving each one a list of the others: being enabled hides
 * those, and a check in each frame hides the message itself while the given object is visible.
 */
#include "game/interaction/OneMessageAtATime.h"

#include "platform/engine/SceneObject.h"

const eng::ClassInfo& OneMessageAtATime::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<OneMessageAtATime>("OneMessageAtATime")
                                           .field<&OneMessageAtATime::goesAwayFor>("goesAwayFor");
    return info;
}

void OneMessageAtATime::onEnable() {
    for (const eng::ObjectRef& other : others) {
        // Skipping its own object keeps a message from hiding itself just as it appears.
        if (eng::SceneObject* shown = other.get(); shown != nullptr && shown != &object())
            shown->setActive(false);
    }
}

void OneMessageAtATime::update() {
    if (goesAwayFor && goesAwayFor->activeInHierarchy()) object().setActive(false);
}

void showOneMessageAtATime(const std::vector<eng::SceneObject*>& messages, eng::ObjectRef goesAwayFor) {
    for (eng::SceneObject* message : messages) {
        if (message == nullptr) continue;
        OneMessageAtATime* one = message->getComponent<OneMessageAtATime>();
        if (one == nullptr) one = &message->addComponent<OneMessageAtATime>();
        // Emptying the list first lets a repeated call replace the group instead of adding to it.
        one->others.clear();
        one->goesAwayFor = goesAwayFor;
        for (eng::SceneObject* other : messages) {
            if (other != nullptr && other != message) one->others.emplace_back(*other);
        }
    }
}
