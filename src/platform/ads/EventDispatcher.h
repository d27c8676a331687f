#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace adsdk {

// Carries the SDK's asynchronous work. Every job has an optional `work` part, which runs on
// the worker thread (the "network" side of a load), and a `deliver` part, which raises the
// job's callbacks.
//
// Main-thread jobs are due at a time of the caller's clock (the world's real time); pump()
// delivers, on the calling thread, every job whose time has come, in order of due time and
// then of posting. The worker does the work part at once; pump() waits for it, so which frame
// delivers a job depends only on the clock, never on thread timing.
//
// Worker jobs are delivered by the worker thread itself, after a wall-clock delay: that is
// what a caller gets that did not ask for main-thread events.
class EventDispatcher {
public:
    using Task = std::function<void()>;

    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void postMain(double due, Task work, Task deliver);
    void postWorker(double delaySeconds, Task work, Task deliver);

    // Delivers the main-thread jobs due at `now`. Jobs posted while it runs wait for the next pump.
    void pump(double now);

    // Stops the worker and drops every job not yet delivered.
    void shutdown();

    size_t pendingMainJobs() const;
    // The earliest due time among main-thread jobs, or a negative value when there are none.
    double nextDue() const;

private:
    struct MainJob {
        uint64_t seq = 0;
        double due = 0.0;
        bool ready = false;
        Task deliver;
    };
    struct WorkerJob {
        uint64_t seq = 0; // the main job it prepares, or 0
        std::chrono::steady_clock::time_point at;
        Task work;
        Task deliver; // empty for main-thread jobs
    };

    void ensureWorker();
    void workerLoop();
    size_t findDue(double now, uint64_t limit) const;
    void markReady(uint64_t seq);

    mutable std::mutex mutex_;
    std::condition_variable workerWake_;
    std::condition_variable jobReady_;
    std::vector<MainJob> main_;
    std::vector<WorkerJob> worker_;
    uint64_t nextSeq_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace adsdk
