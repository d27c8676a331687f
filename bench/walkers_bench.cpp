// The cost of walking customers: one frame of the world with N customers walking their loops.
#include "AllocationCounter.h"

#include "game/customers/MyCustomersWaypoints.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A loop like the shop's: in at the door, past the shelves, the line and the counter, out.
constexpr std::array<eng::Vec3, 8> kLoop{
    {{0, 0, -3}, {0, 0, 1}, {-3, 0, 1}, {-3, 0, 5}, {3, 0, 5}, {3, 0, 1}, {1, 0, 0}, {1, 0, -3}}};

// N walking customers sharing one loop. With `parented`, the customers and waypoints sit
// under a root object, as they do in the shop scene.
void populate(eng::World& world, int count, bool parented) {
    world.build([&] {
        eng::SceneObject* root = parented ? &world.createObject("Shop") : nullptr;
        if (root != nullptr) root->setPosition({10.0f, 0.0f, 0.0f});
        std::vector<eng::ObjectRef> loop;
        for (eng::Vec3 point : kLoop) {
            eng::SceneObject& waypoint = world.createObject("Waypoint", root);
            waypoint.setLocalPosition(point);
            loop.emplace_back(waypoint);
        }
        for (int i = 0; i < count; ++i) {
            eng::SceneObject& customer = world.createObject("Customer", root);
            // Spread along the loop so that they arrive at different frames.
            customer.setLocalPosition({0.0f, 0.0f, -3.0f + 0.0001f * static_cast<float>(i % 1000)});
            auto& walker = customer.addComponent<MyCustomersWaypoints>();
            walker.waypoints = loop;
            walker.speed = 1.5f;
        }
    });
    for (int i = 0; i < 120; ++i)
        world.step(kFrame); // starts done, capacities settled
}

void walk(benchmark::State& state, bool parented) {
    eng::World world;
    const auto count = static_cast<int>(state.range(0));
    populate(world, count, parented);
    // Allocations over a fixed run of frames, outside the benchmark's own bookkeeping.
    constexpr int kCountedFrames = 60;
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        world.step(kFrame);
    const std::size_t allocations = bench::allocationCount() - before;
    for (auto _ : state)
        world.step(kFrame);
    state.counters["ns_per_walker"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
}

void Walkers(benchmark::State& state) {
    walk(state, false);
}
void WalkersInsideTheShop(benchmark::State& state) {
    walk(state, true);
}

BENCHMARK(Walkers)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(WalkersInsideTheShop)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
