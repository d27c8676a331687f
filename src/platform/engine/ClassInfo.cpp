/*
 * Looks up a class's registered operations and reference fields by name, and ties member pointers
 * in code to those registrations. Each operationName use adds a lookup to a shared list before
 * main; operationsBoundInCode later runs them all. The component helpers at the end serve the
 * remapping of references in copied objects.
 */
#include "platform/engine/ClassInfo.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <string>

namespace eng {

const ClassInfo::Operation* ClassInfo::findOperation(std::string_view name) const {
    // The first match wins, so when inherit adds a base entry of the same name, whichever was
    // registered earlier is found.
    auto it = std::find_if(operations_.begin(), operations_.end(),
                           [&](const Operation& op) { return op.name == name; });
    return it == operations_.end() ? nullptr : &*it;
}

const ClassInfo::ReferenceField* ClassInfo::findField(std::string_view name) const {
    auto it =
        std::find_if(fields_.begin(), fields_.end(), [&](const ReferenceField& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

namespace {
// Filled before main, from the set-up of each member pointer's kBoundInCode: a function's own
// list, since the order of those set-ups across files is not known.
std::vector<detail::OperationLookup>& lookupsBoundInCode() {
    static std::vector<detail::OperationLookup> lookups;
    return lookups;
}
} // namespace

std::vector<OperationName> operationsBoundInCode() {
    std::vector<OperationName> names;
    // The lookups run only here, not when noted, so no class info has to be built while other
    // files' statics are still being set up.
    for (detail::OperationLookup lookup : lookupsBoundInCode())
        names.push_back(lookup());
    return names;
}

namespace detail {

bool noteBoundInCode(OperationLookup lookup) {
    lookupsBoundInCode().push_back(lookup);
    return true;
}

OperationName nameOfOperation(const ClassInfo& info, const void* method) {
    for (const ClassInfo::Operation& operation : info.operations()) {
        // Matches the address of the member's identity object, not its name, so an operation
        // registered under a different name is still found.
        if (operation.method == method) return {info.name(), operation.name};
    }
    Log::write("A binding names a member of " + std::string(info.name()) +
               " that is not one of its registered operations");
    return {info.name(), {}};
}

SceneObject* objectOfComponent(Component* component) {
    return component && component->isAttached() ? &component->object() : nullptr;
}

Component* sameComponentOn(SceneObject* copy, const Component* original) {
    if (copy == nullptr || original == nullptr || !original->isAttached()) return nullptr;
    // Pairs components by position: the original's third component maps to the copy's third. Both
    // objects must therefore list their components in the same order; a shorter copy gives null.
    const auto from = original->object().components();
    const auto to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i] == original) return to[i];
    }
    return nullptr;
}

} // namespace detail

} // namespace eng
