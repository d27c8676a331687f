/*
 * Supplies the ids that references store; a null object or unattached component gives the empty
 * id, which never resolves.
 */
#include "platform/engine/Ref.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace eng {

ObjectRef::ObjectRef(SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

ObjectId ownerIdOf(const Component* component) {
    return component->isAttached() ? component->object().id() : ObjectId{};
}

} // namespace eng
