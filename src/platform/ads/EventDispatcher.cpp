#include "platform/ads/EventDispatcher.h"

#include <algorithm>
#include <chrono>

namespace adsdk {

EventDispatcher::~EventDispatcher() {
    shutdown();
}

void EventDispatcher::ensureWorker() {
    // Called with the lock held.
    if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { workerLoop(); });
}

void EventDispatcher::postMain(double due, Task work, Task deliver) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    const uint64_t seq = nextSeq_++;
#ifdef __EMSCRIPTEN__
    if (work) work(); // no worker thread in the browser: the work is done when posted
    main_.push_back(MainJob{seq, due, true, std::move(deliver)});
    return;
#endif
    main_.push_back(MainJob{seq, due, !work, std::move(deliver)});
    if (work) {
        ensureWorker();
        worker_.push_back(WorkerJob{seq, std::chrono::steady_clock::now(), std::move(work), {}});
        workerWake_.notify_one();
    }
}

void EventDispatcher::postWorker(double delaySeconds, Task work, Task deliver) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    ensureWorker();
    const auto at =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(delaySeconds));
    worker_.push_back(WorkerJob{0, at, std::move(work), std::move(deliver)});
    workerWake_.notify_one();
}

void EventDispatcher::workerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (worker_.empty()) {
            workerWake_.wait(lock);
            continue;
        }
        // Earliest first; among equal times, the order of posting.
        auto next = std::min_element(worker_.begin(), worker_.end(),
                                     [](const WorkerJob& a, const WorkerJob& b) { return a.at < b.at; });
        if (next->at > std::chrono::steady_clock::now()) {
            workerWake_.wait_until(lock, next->at);
            continue;
        }
        WorkerJob job = std::move(*next);
        worker_.erase(next);
        const uint64_t prepared = job.seq;
        lock.unlock();
        if (job.work) job.work();
        if (job.deliver) job.deliver();
        job = WorkerJob{}; // the tasks' captures go before the lock is taken again
        lock.lock();
        if (prepared != 0) markReady(prepared);
    }
}

void EventDispatcher::markReady(uint64_t seq) {
    for (MainJob& job : main_) {
        if (job.seq == seq) job.ready = true;
    }
    jobReady_.notify_all();
}

size_t EventDispatcher::findDue(double now, uint64_t limit) const {
    size_t best = main_.size();
    for (size_t i = 0; i < main_.size(); ++i) {
        const MainJob& job = main_[i];
        if (job.seq >= limit || job.due > now + 1e-9) continue; // the scheduler's tolerance
        if (best == main_.size() || job.due < main_[best].due ||
            (job.due == main_[best].due && job.seq < main_[best].seq)) {
            best = i;
        }
    }
    return best;
}

void EventDispatcher::pump(double now) {
    std::unique_lock lock(mutex_);
    const uint64_t limit = nextSeq_;
    for (;;) {
        size_t index = findDue(now, limit);
        if (index == main_.size()) break;
        const uint64_t seq = main_[index].seq;
        if (!main_[index].ready) {
            jobReady_.wait(lock, [&] {
                return stopping_ || std::none_of(main_.begin(), main_.end(), [seq](const MainJob& j) {
                           return j.seq == seq && !j.ready;
                       });
            });
            if (stopping_) return;
            index = findDue(now, limit);
            if (index == main_.size()) break;
        }
        Task deliver = std::move(main_[index].deliver);
        main_.erase(main_.begin() + static_cast<std::ptrdiff_t>(index));
        lock.unlock();
        if (deliver) deliver();
        deliver = nullptr;
        lock.lock();
    }
}

void EventDispatcher::shutdown() {
    std::vector<MainJob> dropMain;
    std::vector<WorkerJob> dropWorker;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        workerWake_.notify_all();
        jobReady_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    {
        std::lock_guard lock(mutex_);
        dropMain.swap(main_);
        dropWorker.swap(worker_);
    }
    // The dropped tasks' captures are released here, outside the lock.
}

size_t EventDispatcher::pendingMainJobs() const {
    std::lock_guard lock(mutex_);
    return main_.size();
}

double EventDispatcher::nextDue() const {
    std::lock_guard lock(mutex_);
    double due = -1.0;
    for (const MainJob& job : main_) {
        if (due < 0.0 || job.due < due) due = job.due;
    }
    return due;
}

} // namespace adsdk
