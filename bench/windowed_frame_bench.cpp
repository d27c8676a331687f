// The shop in a 1280 × 720 window with every customer let in and walking, as a player sees it:
// the wall time of whole frames (the game's step, drawing, presenting), their median and 90th
// percentile. Needs a display (run under xvfb-run); skipped without one.
#include "ShopCustomers.h"

#include "app/GameHost.h"
#include "app/Options.h"
#include "app/WindowedSession.h"
#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The player answers the consent form and closes each full-screen ad at once: the frames
// measured are the shop's.
void dismissAds() {
    adsdk::Network& ads = adsdk::Network::current();
    if (ads.consentFormShowing()) ads.answerConsentForm(true);
    if (ads.fullScreenAdShowing()) ads.closeFullScreenAd();
}

constexpr int kSettleFrames = 60; // everyone on the way, the still shadows baked
constexpr int kMeasuredFrames = 300;

void WindowedShopFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    app::Options options;
    options.scene = 2;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("supermarket-windowed-bench-" + std::to_string(getpid())))
            .string();
    {
        app::GameHost host(options);
        auto owned = std::make_unique<app::WindowedSession>(host, options);
        app::WindowedSession& session = *owned;
        std::string error;
        if (!session.open(error)) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        host.world().loadSceneNow(options.scene);
        session.frame(app::GameHost::kFixedFrame);
        const int walking = bench::letEveryoneIn();
        // In the middle of the shop, looking in: the shelves, the counter and the walkers in view.
        eng::World& world = host.world();
        if (eng::SceneObject* player = world.findWithTag("Player"))
            fpkit::placePlayer(*player, {0.0f, 0.0f, 0.6f}, 0.0f);
        for (int i = 0; i < kSettleFrames; ++i) {
            session.frame(app::GameHost::kFixedFrame);
            dismissAds();
        }

        std::vector<double> milliseconds;
        milliseconds.reserve(kMeasuredFrames);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            session.frame(app::GameHost::kFixedFrame);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            milliseconds.push_back(took.count() * 1000.0);
            dismissAds();
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
        state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
        state.counters["customers"] = walking;
        state.counters["walking"] = bench::walkingNow();
        state.counters["width"] = session.framebufferWidth();
        state.counters["height"] = session.framebufferHeight();
        owned.reset(); // the window goes before the game it shows
        host.shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(*options.dataDir, ignored);
}
BENCHMARK(WindowedShopFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

} // namespace

BENCHMARK_MAIN();
