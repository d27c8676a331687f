#pragma once

#include "game/customers/MyCustomersController.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

namespace testsupport {

// A customer and the three behaviours every customer carries, as tests reach them.
struct CustomerParts {
    eng::SceneObject* object = nullptr;
    MyCustomersWaypoints* walker = nullptr;
    MyCustomersController* controller = nullptr;
    anim::Animator* animator = nullptr;
};

inline CustomerParts customerPartsOf(eng::SceneObject& object) {
    return {&object, object.getComponent<MyCustomersWaypoints>(),
            object.getComponent<MyCustomersController>(), object.getComponent<anim::Animator>()};
}

} // namespace testsupport
