#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// A call configured by the scene: the public no-argument operation `operation` of the first
// component on `target` whose class is named `className`.
struct PersistentCall {
    eng::ObjectRef target;
    std::string className;
    std::string operation;
};

// What a persistent call reaches: the component and its operation, or, when it reaches
// nothing, what is missing (the line a click logs).
struct CallReceiver {
    eng::Component* component = nullptr;
    const eng::ClassInfo::Operation* operation = nullptr;
    std::string problem;
};
CallReceiver resolvePersistentCall(const PersistentCall& call);

// Runs one persistent call; a missing target, component or operation is logged, never fatal.
void invokePersistentCall(const PersistentCall& call);

using ListenerId = uint32_t;

// What a widget notifies: the scene's persistent calls first, in order, then the listeners
// added at run time, in the order they were added.
//
// A copy (template instantiation) keeps the persistent calls, whose targets the engine points
// at the copied objects, and drops the run-time listeners: they belong to whoever added them.
// Listeners may add or remove listeners, or invoke the event again, while it runs; listeners
// added during a call are first called on the next one.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Binds an operation of a component on `target`, named by its member function:
    //   button.onClick.addPersistent<&MyOrderProducts::closeLaptop>(laptop)
    // or, where a helper or a table passes it on, by an eng::operationName<&T::Op>().
    template <auto Method> void addPersistent(eng::ObjectRef target) {
        addPersistent(target, eng::operationName<Method>());
    }
    void addPersistent(eng::ObjectRef target, eng::OperationName operation) {
        persistent.push_back(
            PersistentCall{target, std::string(operation.className), std::string(operation.operation)});
    }

    ListenerId addListener(Listener listener) {
        const ListenerId id = dispatch_.nextId++;
        if (dispatch_.depth > 0) {
            dispatch_.pending.push_back(Entry{id, std::move(listener)});
        } else {
            dispatch_.listeners.push_back(Entry{id, std::move(listener)});
        }
        return id;
    }
    // Whether a listener with this id was there.
    bool removeListener(ListenerId id) {
        if (id == 0) return false;
        for (Entry& entry : dispatch_.listeners) {
            if (entry.id == id) {
                entry.id = 0;
                dispatch_.dirty = true;
                if (dispatch_.depth == 0) settle();
                return true;
            }
        }
        for (auto it = dispatch_.pending.begin(); it != dispatch_.pending.end(); ++it) {
            if (it->id == id) {
                dispatch_.pending.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes the run-time listeners; the persistent calls stay.
    void removeAllListeners() {
        for (Entry& entry : dispatch_.listeners)
            entry.id = 0;
        dispatch_.dirty = !dispatch_.listeners.empty();
        dispatch_.pending.clear();
        if (dispatch_.depth == 0) settle();
    }
    size_t listenerCount() const {
        size_t count = dispatch_.pending.size();
        for (const Entry& entry : dispatch_.listeners)
            count += entry.id != 0 ? 1 : 0;
        return count;
    }

    void invoke(Args... args) {
        ++dispatch_.depth;
        for (size_t i = 0; i < persistent.size(); ++i)
            invokePersistentCall(persistent[i]);
        // By index, and only the listeners present at the start: the list does not move while
        // a call is under way (additions wait in the pending list).
        const size_t count = dispatch_.listeners.size();
        for (size_t i = 0; i < count; ++i) {
            if (dispatch_.listeners[i].id != 0) dispatch_.listeners[i].call(args...);
        }
        if (--dispatch_.depth == 0) settle();
    }

    // The scene's configured calls (public so that scenes and copies can fill and remap them).
    std::vector<PersistentCall> persistent;

private:
    struct Entry {
        ListenerId id = 0; // 0: removed, waiting to be dropped
        Listener call;
    };

    // A removed listener is only marked while a call is under way, so that a running listener
    // is never destroyed under itself; it goes once the outermost call ends.
    void settle() {
        if (dispatch_.dirty) {
            std::erase_if(dispatch_.listeners, [](const Entry& entry) { return entry.id == 0; });
            dispatch_.dirty = false;
        }
        for (Entry& entry : dispatch_.pending)
            dispatch_.listeners.push_back(std::move(entry));
        dispatch_.pending.clear();
    }

    struct Dispatch {
        std::vector<Entry> listeners;
        std::vector<Entry> pending; // added while a call is under way
        ListenerId nextId = 1;
        int depth = 0;
        bool dirty = false;
    };
    eng::RunState<Dispatch> dispatch_;
};

} // namespace ui

// An event's persistent targets are object references of its widget: the engine lists them
// and points them at the copies when a template is instantiated.
namespace eng::detail {
template <class... Args> struct FieldAccess<ui::Event<Args...>> {
    static size_t count(const ui::Event<Args...>& event) { return event.persistent.size(); }
    static SceneObject* get(const ui::Event<Args...>& event, size_t index) {
        return index < event.persistent.size() ? event.persistent[index].target.get() : nullptr;
    }
    static void remap(ui::Event<Args...>& event, const std::function<SceneObject*(SceneObject*)>& f) {
        for (ui::PersistentCall& call : event.persistent)
            ReferenceTraits<ObjectRef>::remap(call.target, f);
    }
    static void forEachCall(const ui::Event<Args...>& event, const ClassInfo::CallVisitor& visit) {
        for (const ui::PersistentCall& call : event.persistent)
            visit(call.target.get(), OperationName{call.className, call.operation});
    }
};
} // namespace eng::detail
