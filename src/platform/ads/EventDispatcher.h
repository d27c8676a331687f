#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace adsdk {

// Carries the SDK's asynchronous work. Every job has an optional `work` part (the "network"
// side of a load) and a `deliver` part, which raises the job's callbacks.
//
// Deliveries always happen in pump(), on the thread that calls it (the main thread), when the
// job's due time of the caller's clock (the world's real time) has come, in order of due time
// and then of posting. Work parts run on a worker thread where there is one; pump() waits for a
// due job's work, so which frame delivers a job depends only on the clock, never on thread
// timing. Without a worker (a platform without threads) the work part runs when the job is
// posted, and everything else is the same.
class EventDispatcher {
public:
    using Task = std::function<void()>;
    enum class Worker : uint8_t { Thread, None };

    explicit EventDispatcher(Worker worker = Worker::Thread) : useThread_(worker == Worker::Thread) {}
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void post(double due, Task work, Task deliver);

    // Delivers the jobs due at `now`. Jobs posted while it runs wait for the next pump.
    void pump(double now);

    // Stops the worker and drops every job not yet delivered.
    void shutdown();

    size_t pendingJobs() const;

private:
    struct Job {
        uint64_t seq = 0;
        double due = 0.0;
        bool ready = false; // its work part has run
        Task deliver;
    };
    struct Work {
        uint64_t seq = 0;
        Task work;
    };

    void workerLoop();
    size_t findDue(double now, uint64_t limit) const;
    void markReady(uint64_t seq);

    const bool useThread_;
    mutable std::mutex mutex_;
    std::condition_variable workerWake_;
    std::condition_variable jobReady_;
    std::vector<Job> jobs_;
    std::deque<Work> work_; // first in, first out
    uint64_t nextSeq_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace adsdk
