/*
 * Drives coroutines and delayed calls from the world's clocks. A started sequence runs at once up
 * to its first wait, whose awaiter calls arm to store a deadline in the promise; step later finds
 * that deadline reached and resumes the coroutine. While a sequence or delayed call runs, context_
 * holds the moment it stands for, so whatever it begins counts from there. Finished or stopped
 * sequences leave an empty slot, and compact drops such slots once no resume or step is under way,
 * because both work with indexes into entries_.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace eng {

Scheduler::Scheduler(const Time& time) : time_(time) {
    entries_.reserve(256);
    invokes_.reserve(64);
    dueInvokes_.reserve(64);
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (Entry& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
    entries_.clear();
    invokes_.clear();
}

void Scheduler::arm(Sequence::promise_type& promise, WaitKind kind, double seconds) const {
    promise.waitKind = kind;
    promise.waitFrame = time_.frameCount;
    switch (kind) {
    case WaitKind::GameTime:
        // Counts from the mark, not the clock: with the mark at 10.0 a wait of 0.5 is due at 10.5;
        // if the frame that resumes it stands at 10.52, the next wait of 0.5 is due at 11.0, not
        // 11.02.
        promise.wakeAt = promise.gameMark + seconds;
        break;
    case WaitKind::RealTime:
        promise.wakeAt = promise.realMark + seconds;
        break;
    default:
        promise.wakeAt = 0.0;
        break;
    }
}

void Scheduler::start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    if (!owner.object().activeInHierarchy()) {
        Log::write("A sequence could not start because the object '" + owner.object().name() +
                   "' is inactive");
        handle.destroy();
        return;
    }
    Sequence::promise_type& promise = handle.promise();
    promise.scheduler = this;
    promise.gameMark = gameNow();
    promise.realMark = realNow();
    entries_.push_back(Entry{handle, &owner, false, false});
    resume(entries_.size() - 1);
    if (depth_ == 0) compact();
}

void Scheduler::resume(size_t index) {
    // The vector may grow while the sequence runs (it may start others), so go by index.
    Sequence::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    Sequence::promise_type& promise = handle.promise();
    switch (promise.waitKind) {
    case WaitKind::GameTime:
        promise.gameMark = promise.wakeAt;
        promise.realMark = time_.realtime;
        break;
    case WaitKind::RealTime:
        promise.gameMark = time_.time;
        promise.realMark = promise.wakeAt;
        break;
    case WaitKind::NextFrame:
        promise.gameMark = time_.time;
        promise.realMark = time_.realtime;
        break;
    case WaitKind::None: // its first run: the marks are where it began
        break;
    }
    // Saved on the stack because resumes nest: a sequence may start another and must find its own
    // moment again afterwards.
    const Context outer = context_;
    context_ = Context{true, promise.gameMark, promise.realMark};
    ++depth_;
    handle.resume();
    --depth_;
    context_ = outer;
    Entry& entry = entries_[index];
    entry.running = false;
    // A finished coroutine stays suspended at its final point, so its frame has to be destroyed by
    // hand; a cancelled one ends here once it has suspended.
    if (entry.cancelled || handle.done()) {
        handle.destroy();
        entry.handle = {};
    }
}

bool Scheduler::isDue(const Sequence::promise_type& promise) const {
    switch (promise.waitKind) {
    case WaitKind::GameTime:
        return time_.time >= promise.wakeAt - kDeadlineTolerance;
    case WaitKind::RealTime:
        return time_.realtime >= promise.wakeAt - kDeadlineTolerance;
    case WaitKind::NextFrame:
        return time_.frameCount > promise.waitFrame;
    case WaitKind::None:
        return true;
    }
    return true;
}

// Destroying a coroutine while it executes is undefined, so a running one is flagged and left to
// resume. The others go at once, but their slots stay, since this may be called from inside step.
void Scheduler::stopAllOf(const Behaviour& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner != &owner || !entry.handle) continue;
        if (entry.running) {
            entry.cancelled = true; // destroyed as soon as it suspends
        } else {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

void Scheduler::invoke(Behaviour& owner, const ClassInfo::Operation& operation, double delaySeconds) {
    // Keeps a pointer to the operation, which must therefore outlive the delay.
    invokes_.push_back(Invoke{Ref<Behaviour>(&owner), &operation, gameNow() + delaySeconds, false});
}

void Scheduler::cancelInvokesOf(const Behaviour& owner) {
    for (Invoke& call : invokes_) {
        if (call.owner.rawPointer() == &owner) call.cancelled = true;
    }
    // A call in the batch now running may cancel later ones of the same batch, which have already
    // left invokes_.
    for (Invoke& call : dueInvokes_) {
        if (call.owner.rawPointer() == &owner) call.cancelled = true;
    }
}

void Scheduler::step() {
    ++depth_;
    const size_t count = entries_.size(); // sequences begun during this step wait for the next
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || entries_[i].cancelled) continue;
        // Each index is visited once, so a sequence that waits 0.1 at a time in a frame of 0.5
        // resumes once and catches up over later steps.
        if (isDue(entries_[i].handle.promise())) resume(i);
    }
    --depth_;
    if (depth_ == 0) compact();

    // Delayed calls: move the due ones out first, since a call may arrange new ones.
    dueInvokes_.clear();
    auto notDue = [this](const Invoke& call) {
        return !call.cancelled && call.due > time_.time + kDeadlineTolerance;
    };
    // Stable, so due calls run in the order they were arranged, not by deadline.
    auto split = std::stable_partition(invokes_.begin(), invokes_.end(), notDue);
    for (auto it = split; it != invokes_.end(); ++it) {
        if (!it->cancelled) dueInvokes_.push_back(*it);
    }
    invokes_.erase(split, invokes_.end());
    for (size_t i = 0; i < dueInvokes_.size(); ++i) {
        Invoke& call = dueInvokes_[i];
        if (call.cancelled) continue;
        Behaviour* owner = call.owner.get();
        if (owner == nullptr) continue;
        const Context outer = context_;
        context_ = Context{true, call.due, time_.realtime};
        call.operation->call(*owner);
        context_ = outer;
    }
    dueInvokes_.clear();
}

void Scheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

size_t Scheduler::sequenceCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return e.handle && !e.cancelled; }));
}

} // namespace eng
