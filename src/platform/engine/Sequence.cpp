#include "platform/engine/Sequence.h"

#include "platform/engine/Scheduler.h"

#include <cstdlib>

namespace eng {

void Sequence::promise_type::unhandled_exception() noexcept {
    // The game does not use exceptions; one escaping a sequence is a programming error.
    std::abort();
}

void WaitAwaiter::await_suspend(Sequence::Handle handle) const noexcept {
    Sequence::promise_type& promise = handle.promise();
    promise.scheduler->arm(promise, kind, seconds);
}

} // namespace eng
