/*
 * Checks a queue whose jobs have a due time, an optional work part and a delivery part that runs
 * only inside pump. Tests post jobs, pump with times of their choosing, and look at the order, the
 * thread and the number of deliveries.
 */
#include "platform/ads/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using adsdk::EventDispatcher;

// With a worker thread or without one, the same jobs are delivered by the same pumps, in order
// of due time and then of posting, on the pumping thread, each after its work part.
TEST(EventDispatcher, DeliversByTheClockOnThePumpingThreadWithOrWithoutAWorker) {
    struct Case {
        const char* name;
        EventDispatcher::Worker worker;
    };
    const Case cases[] = {{"worker thread", EventDispatcher::Worker::Thread},
                          {"no threads", EventDispatcher::Worker::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventDispatcher dispatcher(c.worker);
        const std::thread::id pumping = std::this_thread::get_id();
        std::vector<std::string> delivered;
        int offThread = 0;
        auto post = [&](double due, const std::string& name, bool withWork) {
            // Already true for a job without work, so only a job delivered ahead of its work gets
            // marked. Shared, because both parts outlive this call and may run on different
            // threads.
            auto worked = std::make_shared<bool>(!withWork);
            EventDispatcher::Task work;
            if (withWork) work = [worked] { *worked = true; };
            dispatcher.post(due, std::move(work), [&, worked, name] {
                if (std::this_thread::get_id() != pumping) ++offThread;
                delivered.push_back(*worked ? name : name + " before its work");
            });
        };
        post(0.5, "b", true);
        post(0.2, "a", false);
        post(0.5, "c", true);
        post(2.0, "late", true);
        dispatcher.pump(0.1);
        EXPECT_TRUE(delivered.empty());
        // A job due exactly at the pumped time is delivered. "a" goes first by time, "b" and "c"
        // tie at 0.5 and keep their posting order, and "late" stays pending.
        dispatcher.pump(0.5);
        EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(dispatcher.pendingJobs(), 1u);
        dispatcher.pump(2.0);
        EXPECT_EQ(delivered.back(), "late");
        EXPECT_EQ(offThread, 0);
    }
}

TEST(EventDispatcher, AJobPostedWhileDeliveringWaitsForTheNextPump) {
    EventDispatcher dispatcher;
    int second = 0;
    // The inner job is already due during the first pump, yet waits for the second, so a job that
    // posts again cannot keep one pump going forever.
    dispatcher.post(0.0, {}, [&] {
        dispatcher.post(
            0.0, [] {}, [&] { ++second; });
    });
    dispatcher.pump(1.0);
    EXPECT_EQ(second, 0);
    dispatcher.pump(1.0);
    EXPECT_EQ(second, 1);
}

TEST(EventDispatcher, ShutdownDropsWhatWasNotDelivered) {
    EventDispatcher dispatcher;
    int delivered = 0;
    dispatcher.post(
        0.0, [] {}, [&] { ++delivered; });
    // Drops the waiting job, and a job posted afterwards is dropped as well.
    dispatcher.shutdown();
    dispatcher.pump(1.0);
    dispatcher.post(0.0, {}, [&] { ++delivered; });
    dispatcher.pump(1.0);
    EXPECT_EQ(delivered, 0);
}

} // namespace
