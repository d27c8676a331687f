#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ads/NetworkConfig.h"
#include "platform/ads/NetworkCore.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/FrameSystem.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class World;
}

namespace adsdk {

// The simulated ad network behind the SDK classes: it answers load requests after a latency
// with an ad or an error (by the configured fill rate), keeps what is on the screen, and
// takes the user's part (closing an ad, earning a reward, answering the consent form, leaving
// and coming back to the app).
//
// The most recently constructed live network is the one the SDK talks to. Attach it to the
// world so that it reads the world's real-time clock and delivers main-thread events in the
// input step of each frame. Construct it before the world and let it outlive the world, so
// that behaviours can still unregister from it when they are destroyed; detach() it before
// the world goes (the world does not tell its systems that it is ending).
class Network : public eng::FrameSystem {
public:
    explicit Network(NetworkConfig config = {});
    ~Network() override;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // The network the SDK talks to; a detached default one when none was made.
    static Network& current();

    void attach(eng::World& world);
    void detach();
    void input(eng::World& world) override;
    // Delivers the main-thread events that are due (attach() does this every frame).
    void pump();

    // --- configuration ----------------------------------------------------------------
    NetworkConfig config() const;
    // Replaces the configuration and restarts the generator from its seed.
    void configure(const NetworkConfig& config);
    // The next load of `format` ignores the configuration and behaves as `script` says.
    void scriptLoad(AdFormat format, LoadScript script);

    // --- what the app asked for ---------------------------------------------------------
    std::vector<LoadRequestRecord> requests() const;
    std::vector<LoadRequestRecord> requests(AdFormat format) const;
    int initializeCalls() const;
    std::optional<RequestConfiguration> requestConfiguration() const;
    bool raisesEventsOnMainThread() const;
    bool iosAppPauseOnBackground() const;
    size_t bannerViewCount() const;
    size_t pendingEvents() const;

    // --- the screen -------------------------------------------------------------------
    // Fills `out` (reusing its storage) with what the SDK shows now.
    void screen(ScreenModel& out) const;
    // The rectangles of the visible banners (reusing `out`'s storage, so no allocation once
    // it has grown): what the game's overlay must keep clear of.
    void bannerRects(std::vector<ScreenRect>& out) const;
    bool fullScreenAdShowing() const;
    bool consentFormShowing() const;

    // --- the user's part ----------------------------------------------------------------
    // Each returns whether there was something to act on.
    bool closeFullScreenAd();
    bool earnReward();
    bool clickAd();
    bool answerConsentForm(bool consent);
    void enterBackground();
    void enterForeground();

    // For the SDK classes.
    const std::shared_ptr<detail::NetworkCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::NetworkCore> core_;
    eng::World* world_ = nullptr;
};

} // namespace adsdk
