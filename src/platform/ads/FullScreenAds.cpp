/*
 * Loads full-screen ads and passes their show and destroy calls to the network core. A load draws
 * its outcome at once, then posts two jobs: `work` fills a shared response, and `deliver` turns it
 * into an ad or an error for the caller. The finished ad holds only a weak link to the core, so it
 * can outlive the network. Showing goes through present(), and the core raises the resulting
 * events.
 */
#include "platform/ads/FullScreenAds.h"

#include "platform/ads/NetworkCore.h"

namespace adsdk {

FullScreenAd::FullScreenAd(detail::AdInit init)
    : network_(std::move(init.network)), id_(init.id), format_(init.format),
      adUnitId_(std::move(init.adUnitId)), response_(std::move(init.response)) {}

void FullScreenAd::destroy() {
    // The flag is set before the core is told, so events already queued for this ad see it and
    // stay silent. A second call does nothing.
    if (destroyed_.exchange(true)) return;
    if (auto core = network_.lock()) core->withdraw(*this);
}

void FullScreenAd::present(std::function<void(const Reward&)> onReward) {
    // shared_from_this() needs an ad owned by a shared_ptr, as loadFullScreen makes it. Once the
    // core is gone a show does nothing, and neither events nor the reward callback follow.
    if (auto core = network_.lock()) core->present(shared_from_this(), std::move(onReward));
}

void RewardedAd::show(std::function<void(const Reward&)> onReward) {
    present(std::move(onReward));
}

void RewardedInterstitialAd::show(std::function<void(const Reward&)> onReward) {
    present(std::move(onReward));
}

namespace {

// Sends a load request of `format` and hands the completion an ad of class T or an error.
template <class T>
void loadFullScreen(AdFormat format, const std::string& adUnitId,
                    std::function<void(std::shared_ptr<T>, const LoadAdError*)> done) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    const detail::LoadOutcome outcome = core->drawLoad(format, adUnitId);
    auto response = std::make_shared<ResponseInfo>();
    std::weak_ptr<detail::NetworkCore> weak = core;
    // The jobs sit in the core's own queue, so capturing `core` itself would make the core keep
    // itself alive.
    detail::NetworkCore* raw = core.get();
    auto work = [raw, response, format, outcome] {
        *response = raw->makeResponse(format, outcome.requestId);
    };
    auto deliver = [weak, raw, response, format, adUnitId, outcome, done = std::move(done)] {
        if (!done) return;
        if (!outcome.fills) {
            // The error is a local, so the pointer is valid only during the callback.
            const LoadAdError error = makeLoadError(outcome.error);
            done(nullptr, &error);
            return;
        }
        auto ad = std::make_shared<T>(detail::AdInit{weak, raw->nextAdId(), format, adUnitId, *response});
        done(std::move(ad), nullptr);
    };
    core->post(outcome.latency, std::move(work), std::move(deliver));
}

} // namespace

void InterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadFullScreen<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(done));
}

void RewardedAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadFullScreen<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(done));
}

void RewardedInterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadFullScreen<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId, std::move(done));
}

void AppOpenAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadFullScreen<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(done));
}

} // namespace adsdk
