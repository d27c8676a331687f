/*
 * Queues jobs whose work part may run on a worker thread and whose callbacks run in pump(). A
 * sequence number links the two halves: post() files both, workerLoop() runs the work and marks
 * the job ready, and pump() delivers it once due. mutex_ guards the queues and is released around
 * each task, so a task may itself post jobs. After shutdown() new posts are dropped.
 */
#include "platform/ads/EventDispatcher.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace adsdk {

EventDispatcher::~EventDispatcher() {
    shutdown();
}

void EventDispatcher::post(double due, Task work, Task deliver) {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    const uint64_t seq = nextSeq_++;
    // Ready from the start if there is no work part, or if the work runs inline below.
    jobs_.push_back(Job{seq, due, !work || !useThread_, std::move(deliver)});
    if (!work) return;
    if (!useThread_) {
        lock.unlock();
        work();
        return;
    }
    // The thread starts with the first job that has work.
    if (!thread_.joinable()) thread_ = std::thread([this] { workerLoop(); });
    work_.push_back(Work{seq, std::move(work)});
    workerWake_.notify_one();
}

void EventDispatcher::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workerWake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        Work next = std::move(work_.front());
        work_.pop_front();
        lock.unlock();
        next.work();
        next.work = nullptr; // its captures go before the lock is taken again
        lock.lock();
        markReady(next.seq);
    }
}

void EventDispatcher::markReady(uint64_t seq) {
    for (Job& job : jobs_) {
        if (job.seq == seq) job.ready = true;
    }
    jobReady_.notify_all();
}

size_t EventDispatcher::findDue(double now, uint64_t limit) const {
    size_t best = jobs_.size();
    for (size_t i = 0; i < jobs_.size(); ++i) {
        const Job& job = jobs_[i];
        if (job.seq >= limit || job.due > now + eng::kDeadlineTolerance) continue;
        // Jobs 5, 6 and 7 due at 2.0, 1.0 and 1.0 are picked in the order 6, 7, 5.
        if (best == jobs_.size() || job.due < jobs_[best].due ||
            (job.due == jobs_[best].due && job.seq < jobs_[best].seq)) {
            best = i;
        }
    }
    return best;
}

void EventDispatcher::pump(double now) {
    std::unique_lock lock(mutex_);
    // Jobs posted from here on are numbered `limit` or higher, so a callback that keeps posting
    // due jobs cannot hold this loop open.
    const uint64_t limit = nextSeq_;
    for (;;) {
        size_t index = findDue(now, limit);
        if (index == jobs_.size()) break;
        const uint64_t seq = jobs_[index].seq;
        if (!jobs_[index].ready) {
            // Waiting frees the mutex, which the worker needs to mark the job ready.
            jobReady_.wait(lock, [&] {
                return stopping_ || std::none_of(jobs_.begin(), jobs_.end(),
                                                 [seq](const Job& j) { return j.seq == seq && !j.ready; });
            });
            if (stopping_) return;
            // The list may have changed during the wait, so the index is looked up again.
            index = findDue(now, limit);
            if (index == jobs_.size()) break;
        }
        Task deliver = std::move(jobs_[index].deliver);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(index));
        lock.unlock();
        if (deliver) deliver();
        // Frees the captures while the mutex is open; a destructor that posts would otherwise lock
        // it twice.
        deliver = nullptr;
        lock.lock();
    }
}

void EventDispatcher::shutdown() {
    std::vector<Job> dropJobs;
    std::deque<Work> dropWork;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        workerWake_.notify_all();
        jobReady_.notify_all();
    }
    // Joined without the mutex, because the worker takes it again after its current task.
    if (thread_.joinable()) thread_.join();
    {
        std::lock_guard lock(mutex_);
        dropJobs.swap(jobs_);
        dropWork.swap(work_);
    }
    // The dropped tasks' captures are released here, outside the lock.
}

size_t EventDispatcher::pendingJobs() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

} // namespace adsdk
