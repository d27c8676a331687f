// The shop scene as the game builds it (scenes::registerAll), with every customer let in and
// walking: the cost of one steady-state frame, and the heap allocations per frame.
#include "AllocationCounter.h"
#include "ShopCustomers.h"

#include "app/GameHost.h"
#include "app/Options.h"
#include "platform/engine/ObjectId.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = app::GameHost::kFixedFrame;
constexpr int kSettleFrames = 600;  // ten seconds: everyone is on the way, capacities settled
constexpr int kCountedFrames = 600; // allocations are counted over ten seconds of frames

app::Options shopOptions() {
    app::Options options;
    options.headless = true;
    options.scene = 2;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("supermarket-bench-" + std::to_string(getpid()))).string();
    return options;
}

void ShopFrame(benchmark::State& state) {
    const app::Options options = shopOptions();
    {
        app::GameHost host(options);
        // Prices and coins are saved as the scene starts; in memory they cost no disk time.
        settings::installStore(settings::SettingsStore::openInMemory());
        host.world().loadSceneNow(options.scene);
        host.step(kFrame);
        const int released = bench::letEveryoneIn();
        for (int i = 0; i < kSettleFrames; ++i)
            host.step(kFrame);

        const std::size_t before = bench::allocationCount();
        for (int i = 0; i < kCountedFrames; ++i)
            host.step(kFrame);
        const std::size_t allocations = bench::allocationCount() - before;

        for (auto _ : state)
            host.step(kFrame);

        state.counters["customers"] = released;
        state.counters["walking"] = bench::walkingNow();
        state.counters["objects"] = static_cast<double>(eng::ObjectRegistry::liveCount());
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
        host.shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(*options.dataDir, ignored);
}
BENCHMARK(ShopFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
