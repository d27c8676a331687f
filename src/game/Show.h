#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace game {

// Shows or hides a scene object the scene may have left unset; an unset one is skipped.
inline void show(const eng::ObjectRef& object, bool visible = true) {
    if (object) object->setActive(visible);
}

} // namespace game
