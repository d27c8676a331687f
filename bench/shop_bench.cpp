// The shop scene as the game builds it (scenes::registerAll), with every customer let in and
// walking: the cost of one steady-state frame, and the heap allocations per frame.
#include "AllocationCounter.h"

#include "app/GameHost.h"
#include "app/Options.h"
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ObjectId.h"
#include "platform/engine/SceneObject.h"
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

// Shows every waiting customer and sets each walking, as the counter does one by one.
int letEveryoneIn(eng::World& world) {
    MySuperMarketGameManager* manager = MySuperMarketGameManager::ins;
    if (manager == nullptr) return 0;
    int walking = 0;
    for (const eng::ObjectRef& customer : manager->Customers) {
        if (!customer) continue;
        customer->setActive(true);
        if (auto* animator = customer->getComponent<anim::Animator>()) animator->play("walk");
        if (auto* walker = customer->getComponent<MyCustomersWaypoints>()) {
            walker->isMoving = true;
            ++walking;
        }
    }
    (void)world;
    return walking;
}

int walkingNow() {
    int walking = 0;
    if (MySuperMarketGameManager* manager = MySuperMarketGameManager::ins) {
        for (const eng::ObjectRef& customer : manager->Customers) {
            auto* walker = customer ? customer->getComponent<MyCustomersWaypoints>() : nullptr;
            if (walker != nullptr && walker->isMoving && customer->activeInHierarchy()) ++walking;
        }
    }
    return walking;
}

void ShopFrame(benchmark::State& state) {
    const app::Options options = shopOptions();
    {
        app::GameHost host(options);
        // Prices and coins are saved as the scene starts; in memory they cost no disk time.
        settings::installStore(settings::SettingsStore::openInMemory());
        host.world().loadSceneNow(options.scene);
        host.step(kFrame);
        const int released = letEveryoneIn(host.world());
        for (int i = 0; i < kSettleFrames; ++i)
            host.step(kFrame);

        const std::size_t before = bench::allocationCount();
        for (int i = 0; i < kCountedFrames; ++i)
            host.step(kFrame);
        const std::size_t allocations = bench::allocationCount() - before;

        for (auto _ : state)
            host.step(kFrame);

        state.counters["customers"] = released;
        state.counters["walking"] = walkingNow();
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
