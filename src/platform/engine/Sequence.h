#pragma once

#include "platform/engine/Coroutine.h"

#include <cstdint>
#include <utility>

namespace eng {

class Scheduler;

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame };

// A timed sequence: a coroutine owned by a behaviour that waits in game time, real time or
// for one frame, written as
//     eng::Sequence MyThing::blink() { co_await eng::wait(0.5f); ... }
// and begun with Behaviour::startSequence(blink()).
class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0.0;    // game or real time, by waitKind
        uint64_t waitFrame = 0; // frame in which a NextFrame wait began
        // Where the sequence stands on each clock: the deadline it last resumed at, or the
        // clock's time when it began or resumed from a wait of another kind. The next wait
        // counts from here, so time a frame overshot a deadline is not lost.
        double gameMark = 0.0;
        double realMark = 0.0;

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (held while the time scale is 0).
inline WaitAwaiter wait(double seconds) {
    return {WaitKind::GameTime, seconds};
}
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter waitRealtime(double seconds) {
    return {WaitKind::RealTime, seconds};
}
// Waits until the sequences step of the next frame.
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0.0};
}

} // namespace eng
