/*
 * Looks up and runs the calls a scene stores by name. The lookup goes from target to component to
 * operation and stops at the first missing link with a text saying what is missing; invoking
 * repeats the lookup each time and either runs the operation or logs that text.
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

CallReceiver resolvePersistentCall(const PersistentCall& call) {
    eng::SceneObject* target = call.target.get();
    if (target == nullptr) return {.problem = "UI event: the target of " + describe(call) + " is missing"};
    eng::Component* receiver = nullptr;
    for (auto* component : target->components()) {
        // The first component with this class name decides: if it lacks the operation, later ones
        // are not tried.
        if (component->classInfo().name() == call.className) {
            receiver = component;
            break;
        }
    }
    if (receiver == nullptr) {
        return {.problem = "UI event: \"" + target->name() + "\" has no " + call.className + " for " +
                           describe(call)};
    }
    const eng::ClassInfo::Operation* operation = receiver->classInfo().findOperation(call.operation);
    if (operation == nullptr) {
        return {.problem = "UI event: " + call.className + " on \"" + target->name() +
                           "\" has no operation " + call.operation};
    }
    return {receiver, operation, {}};
}

void invokePersistentCall(const PersistentCall& call) {
    const CallReceiver receiver = resolvePersistentCall(call);
    // A found operation comes with its component, so testing the operation covers both.
    if (receiver.operation == nullptr) {
        eng::Log::write(receiver.problem);
        return;
    }
    receiver.operation->call(*receiver.component);
}

} // namespace ui
