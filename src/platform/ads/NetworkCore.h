#pragma once

// The state of one simulated network, shared by the SDK classes. Internal to the ads SDK:
// game code uses MobileAds, the ad classes, the consent classes and Network.

#include "platform/ads/AdTypes.h"
#include "platform/ads/Event.h"
#include "platform/ads/EventDispatcher.h"
#include "platform/ads/NetworkConfig.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/Math.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace eng {
class World;
}

namespace adsdk {

class BannerView;
class FullScreenAd;
struct FormError;

// Forces the outcome of the next load request of a format, ahead of the configuration.
struct LoadScript {
    double latency = 0.0;
    bool fills = true;
    LoadErrorKind error = LoadErrorKind::NoFill;
};

// One load request the network received.
struct LoadRequestRecord {
    uint64_t id = 0;
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    double time = 0.0; // the world's real time when it was made
};

namespace detail {

struct LoadOutcome {
    uint64_t requestId = 0;
    double latency = 0.0;
    bool fills = true;
    LoadErrorKind error = LoadErrorKind::NoFill;
};

struct BannerSlot {
    uint64_t id = 0;
    std::weak_ptr<BannerView> view;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
};

struct ShowingAd {
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(const Reward&)> onReward;
    bool rewardEarned = false;
    bool pausedApp = false;
};

class NetworkCore {
public:
    using Task = EventDispatcher::Task;

    explicit NetworkCore(NetworkConfig config);

    // --- clock and delivery (the clock is read on the main thread) ---
    void attach(eng::World* world) { world_ = world; }
    double now() const;
    // Runs `work` off the main thread and then `deliver` from the main-thread pump, `latency`
    // seconds of real time later. Every callback of the SDK comes this way: the game's handlers
    // touch engine objects, whatever the app asked for with setRaiseAdEventsOnMainThread.
    void post(double latency, Task work, Task deliver);
    void pump();
    void shutdown() { dispatcher_.shutdown(); }
    size_t pendingEvents() const { return dispatcher_.pendingJobs(); }

    // --- loads ---
    LoadOutcome drawLoad(AdFormat format, const std::string& adUnitId);
    double drawInitLatency();
    bool drawShowFailure();
    ResponseInfo makeResponse(AdFormat format, uint64_t requestId) const;
    uint64_t nextAdId();

    // --- banners ---
    uint64_t createBanner(const std::shared_ptr<BannerView>& view, const std::string& adUnitId, AdSize size,
                          AdPosition position);
    AdSize resolveSize(AdSize size) const;
    void loadBanner(uint64_t id);
    void setBannerVisible(uint64_t id, bool visible);
    void destroyBanner(uint64_t id);
    bool bannerLoaded(uint64_t id) const;

    // --- full-screen ads ---
    // Shows `ad`, or reports it failed to show.
    void present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> onReward);
    // The ad was destroyed: off the screen if it was on it.
    void withdraw(const FullScreenAd& ad);

    // --- app state and consent ---
    void raiseAppState(AppState state);
    void showConsentForm(std::function<void(const FormError*)> done);

    // --- user actions ---
    bool closeFullScreenAd();
    bool earnReward();
    bool clickAd();
    bool answerConsentForm(bool consent);

    void screen(ScreenModel& out) const;
    void bannerRects(std::vector<ScreenRect>& out) const;

    // Guarded by mutex_ where the worker thread may reach them.
    mutable std::mutex mutex_;
    NetworkConfig config_;
    std::mt19937 rng_;
    std::array<std::deque<LoadScript>, kAdFormatCount> scripts_;
    std::vector<LoadRequestRecord> requests_;
    bool raiseOnMainThread_ = false;
    bool iosAppPauseOnBackground_ = false;
    int initializeCalls_ = 0;
    std::optional<RequestConfiguration> requestConfiguration_;
    std::vector<BannerSlot> banners_;
    std::optional<ShowingAd> showing_;
    bool consentFormShown_ = false;
    std::function<void(const FormError*)> consentFormDone_;

    // Main thread only.
    Event<AppState> appStateChanged_;

private:
    eng::Vec2 screenSize() const;
    BannerSlot* findBanner(uint64_t id);
    const BannerSlot* findBanner(uint64_t id) const;
    void finishConsentForm(bool consent);

    eng::World* world_ = nullptr;
    // The world's clock may be read on the main thread only; other threads see its last value.
    std::thread::id mainThread_;
    mutable std::atomic<double> lastNow_{0.0};
    uint64_t nextRequestId_ = 1;
    uint64_t nextAdId_ = 1;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads (they would need a cross-origin isolated page).
    EventDispatcher dispatcher_{EventDispatcher::Worker::None};
#else
    EventDispatcher dispatcher_;
#endif
};

// The core of the current network (see Network::current()).
std::shared_ptr<NetworkCore> currentCore();

} // namespace detail
} // namespace adsdk
