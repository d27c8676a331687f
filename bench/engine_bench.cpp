/*
 * Measures what one world step costs for plain updates and for waiting sequences, and how many
 * heap allocations a settled frame makes. Every benchmark builds its own world, and populate fills
 * it and steps it past the starts before the timed loop, which then does nothing but step by
 * kFrame.
 */
#include "AllocationCounter.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A behaviour with a small, typical frame step.
class Spinner : public eng::Cloneable<Spinner, eng::Behaviour> {
public:
    float angle = 0.0f;
    void update() override { angle += world().time().deltaTime; }
};

// A behaviour that keeps one timed sequence waiting and resuming.
class Blinker : public eng::Cloneable<Blinker, eng::Behaviour> {
public:
    int blinks = 0;
    void start() override { startSequence(blink()); }
    eng::Sequence blink() {
        for (;;) {
            ++blinks;
            // At 1/60 s a frame, 0.05 s is three frames, so a sequence resumes on roughly every
            // third step and merely waits on the others; the figure averages both.
            co_await eng::wait(0.05);
        }
    }
};

template <class B> void populate(eng::World& world, int count) {
    world.build([&] {
        for (int i = 0; i < count; ++i)
            world.createObject("b").addComponent<B>();
    });
    for (int i = 0; i < 3; ++i)
        world.step(kFrame); // starts done, capacities settled
}

void FrameLoop(benchmark::State& state) {
    eng::World world;
    populate<Spinner>(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.step(kFrame);
    // Rate plus invert gives elapsed time divided by iterations times behaviours, in seconds: 5 ms
    // over 1000 frames of 1000 behaviours gives 5e-9, that is 5 ns.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameLoop)->Arg(10)->Arg(1000)->Arg(100000);

void ManySequences(benchmark::State& state) {
    eng::World world;
    populate<Blinker>(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.step(kFrame);
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ManySequences)->Arg(1000)->Arg(10000);

void AllocationsPerSteadyFrame(benchmark::State& state) {
    eng::World world;
    populate<Spinner>(world, 1000);
    populate<Blinker>(world, 1000);
    for (int i = 0; i < 120; ++i)
        world.step(kFrame);
    // The count covers the whole process, so it is read only after both populations are built and
    // 120 more frames have run; setup allocations stay out of the difference.
    const std::size_t before = bench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.step(kFrame);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(AllocationsPerSteadyFrame);

} // namespace

BENCHMARK_MAIN();
