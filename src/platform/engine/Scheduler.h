#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"

#include <vector>

namespace eng {

class Behaviour;

// Runs the timed sequences and delayed calls of one world. Capacity is kept between frames,
// so a steady state of waiting and resuming does not allocate.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Behaviour& owner, Sequence sequence);
    void stopAllOf(const Behaviour& owner);
    void invoke(Behaviour& owner, const ClassInfo::Operation& operation, double delaySeconds);
    void cancelInvokesOf(const Behaviour& owner);
    // Resumes every sequence whose wait is over and runs every delayed call that is due.
    void step();
    void clear();

    size_t sequenceCount() const;

    // Called by the awaiters.
    void arm(Sequence::promise_type& promise, WaitKind kind, double seconds) const;

    // The moment on each clock that the code now running stands for: inside a sequence or a
    // delayed call that a deadline made due, that deadline; elsewhere the clock's time. Timed
    // things begun from here count from it, so a chain of waits keeps its pace whatever the
    // frame time.
    double gameNow() const { return context_.active ? context_.game : time_.time; }
    double realNow() const { return context_.active ? context_.real : time_.realtime; }

private:
    struct Entry {
        Sequence::Handle handle;
        const Behaviour* owner = nullptr;
        bool running = false;
        bool cancelled = false;
    };
    struct Invoke {
        Ref<Behaviour> owner;
        const ClassInfo::Operation* operation = nullptr;
        double due = 0.0;
        bool cancelled = false;
    };

    struct Context {
        bool active = false;
        double game = 0.0;
        double real = 0.0;
    };

    bool isDue(const Sequence::promise_type& promise) const;
    void resume(size_t index);
    void compact();

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Invoke> invokes_;
    std::vector<Invoke> dueInvokes_;
    int depth_ = 0; // resumes and steps under way; entries move only at depth 0
    Context context_;
};

} // namespace eng
