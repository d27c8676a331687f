/*
 * Hands a behaviour's sequences and delayed calls to its world's scheduler, passing the behaviour
 * itself as their owner. The world pointer is dereferenced unchecked, so the behaviour must
 * already belong to a world.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace eng {

void Behaviour::startSequence(Sequence sequence) {
    world().scheduler().start(*this, std::move(sequence));
}

void Behaviour::stopAllSequences() {
    world().scheduler().stopAllOf(*this);
}

void Behaviour::invoke(std::string_view operation, float delaySeconds) {
    // The name is resolved now rather than when the delay ends, so an unregistered or empty name
    // is logged at once and nothing is scheduled.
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
