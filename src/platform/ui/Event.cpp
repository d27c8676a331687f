/*
 * Runs a call stored as names, looking up the target object, the component and the operation
 * afresh each time. A step that finds nothing logs the reason and returns normally, so an event
 * carries on with its remaining calls.
 */
#include "platform/ui/Event.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace ui {

namespace {
std::string describe(const PersistentCall& call) {
    return call.className + "." + call.operation;
}
} // namespace

void invokePersistentCall(const PersistentCall& call) {
    eng::SceneObject* target = call.target.get();
    if (target == nullptr) {
        eng::Log::write("UI event: the target of " + describe(call) + " is missing");
        return;
    }
    eng::Component* receiver = nullptr;
    // The first component with the matching class name is final: if it lacks the operation, a
    // later one of the same class is not tried.
    for (auto* component : target->components()) {
        if (component->classInfo().name() == call.className) {
            receiver = component;
            break;
        }
    }
    if (receiver == nullptr) {
        eng::Log::write("UI event: \"" + target->name() + "\" has no " + call.className + " for " +
                        describe(call));
        return;
    }
    const eng::ClassInfo::Operation* operation = receiver->classInfo().findOperation(call.operation);
    if (operation == nullptr) {
        eng::Log::write("UI event: " + call.className + " on \"" + target->name() + "\" has no operation " +
                        call.operation);
        return;
    }
    operation->call(*receiver);
}

} // namespace ui
