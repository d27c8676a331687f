/*
 * Finds a class's operations and reference fields by name, and supplies the two component helpers
 * used when references are remapped. Both lookups are linear and return the first match or null;
 * the pointer leads into the vector, so adding entries later can invalidate it.
 */
#include "platform/engine/ClassInfo.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace eng {

const ClassInfo::Operation* ClassInfo::findOperation(std::string_view name) const {
    auto it = std::find_if(operations_.begin(), operations_.end(),
                           [&](const Operation& op) { return op.name == name; });
    return it == operations_.end() ? nullptr : &*it;
}

const ClassInfo::ReferenceField* ClassInfo::findField(std::string_view name) const {
    auto it =
        std::find_if(fields_.begin(), fields_.end(), [&](const ReferenceField& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

namespace detail {

SceneObject* objectOfComponent(Component* component) {
    return component && component->isAttached() ? &component->object() : nullptr;
}

// Pairs components by position, so the copy must hold its components in the original's order: an
// original at index 2 maps to the copy's index 2, or to null if the copy has fewer than three.
Component* sameComponentOn(SceneObject* copy, const Component* original) {
    if (copy == nullptr || original == nullptr || !original->isAttached()) return nullptr;
    const auto from = original->object().components();
    const auto to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i] == original) return to[i];
    }
    return nullptr;
}

} // namespace detail

} // namespace eng
