#include "platform/engine/Component.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace eng {

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (object_ == nullptr) {
        enabled_ = enabled;
        return;
    }
    object_->world().setEnabled(*this, enabled);
}

const ClassInfo& Component::classInfo() const {
    static const ClassInfo info("Component");
    return info;
}

ObjectId ownerIdOf(const Component* component) {
    return component->isAttached() ? component->object().id() : ObjectId{};
}

ObjectRef::ObjectRef(SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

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

SceneObject* objectOfComponent(const Component* component) {
    return component && component->isAttached() ? &component->object() : nullptr;
}

Component* sameComponentOn(SceneObject* copy, const Component* original) {
    if (copy == nullptr || original == nullptr || !original->isAttached()) return nullptr;
    const auto& from = original->object().components();
    const auto& to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].get() == original) return to[i].get();
    }
    return nullptr;
}

} // namespace detail

void Behaviour::startSequence(Sequence sequence) {
    world().scheduler().start(*this, std::move(sequence));
}

void Behaviour::stopAllSequences() {
    world().scheduler().stopAllOf(*this);
}

void Behaviour::invoke(std::string_view operation, float delaySeconds) {
    const ClassInfo::Operation* op = classInfo().findOperation(operation);
    if (op == nullptr) {
        Log::write("Trying to Invoke method: " + std::string(classInfo().name()) + "." +
                   std::string(operation) + " couldn't be called.");
        return;
    }
    world().scheduler().invoke(*this, *op, delaySeconds);
}

void Behaviour::cancelInvoke() {
    world().scheduler().cancelInvokesOf(*this);
}

} // namespace eng
