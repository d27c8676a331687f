#pragma once

#include <type_traits>

namespace eng {

// A member that holds what an object did at run time, as opposed to what the scene declared.
// A copy of its owner (a template instantiation) starts it afresh from T's own default, so the
// owner's copy constructor can stay `= default` and still copy only the declared fields.
//
// T is a class: scalars with a start value go in a small struct with default member
// initialisers, and that struct is the start. There is no way to give a RunState a start of
// its own (no converting constructor): a copy could not repeat it.
//
// The copy constructor is explicit so that only an owner's copy reaches it: `auto x = member;`
// does not compile (it would be empty); copy the value as a T instead.
template <class T> class RunState : public T {
    static_assert(std::is_class_v<T>, "group run-time scalars in a struct with their start values");

public:
    RunState() = default;
    explicit RunState(const RunState&) : T() {}
    // Assigning the owner leaves this object's run state as it is.
    RunState& operator=(const RunState&) { return *this; }
    using T::operator=;
    ~RunState() = default;
};

} // namespace eng
