/*
 * Declares the ad objects handed to the game after a successful load. FullScreenAd holds the
 * identity, the events and the two state flags, while the derived classes add a typed load() and a
 * show() that forwards to the protected present(). NetworkCore is a friend because it does the
 * showing: it sets the shown flag, reads the destroyed flag and raises the events. An ad is spent
 * after one accepted show, so the game loads a new one for the next.
 */
#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ads/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace adsdk {

namespace detail {
class NetworkCore;
// Bundles what a loaded ad starts with, so that the derived classes can inherit one constructor
// and the load template can build each of them the same way.
struct AdInit {
    std::weak_ptr<NetworkCore> network;
    uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    ResponseInfo response;
};
} // namespace detail

// What the full-screen formats share: a loaded ad that can be shown once, then is spent.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(detail::AdInit init);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Drawn from the counter that also numbers banners, so an ad and a banner of the same network
    // do not share an id.
    uint64_t id() const { return id_; }
    // Loaded, not shown yet and not destroyed.
    bool canShowAd() const { return !shown_ && !destroyed_; }
    bool isDestroyed() const { return destroyed_; }
    // Releases the ad; it leaves the screen if it is on it and raises no more events.
    void destroy();
    ResponseInfo getResponseInfo() const { return response_; }

    Event<const AdValue&> onAdPaid;
    Event<> onAdImpressionRecorded;
    Event<> onAdClicked;
    Event<> onAdFullScreenContentOpened;
    Event<> onAdFullScreenContentClosed;
    Event<const AdError&> onAdFullScreenContentFailed;

protected:
    void present(std::function<void(const Reward&)> onReward);

private:
    friend class detail::NetworkCore;

    // Weak, so an ad kept by the game does not hold the network's state alive.
    std::weak_ptr<detail::NetworkCore> network_;
    uint64_t id_;
    AdFormat format_;
    std::string adUnitId_;
    ResponseInfo response_;
    // Set by NetworkCore::present() once its checks have passed. A show refused because another ad
    // is up leaves it false, so the same ad can be tried again.
    std::atomic<bool> shown_{false};
    // Atomic because event jobs test it, and they may run on another thread than the one calling
    // destroy().
    std::atomic<bool> destroyed_{false};
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const LoadAdError* error)>;
    using FullScreenAd::FullScreenAd;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // The empty callback is enough here, since the core grants rewards only to the two rewarded
    // formats.
    void show() { present({}); }
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const LoadAdError* error)>;
    using FullScreenAd::FullScreenAd;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // `onReward` is called when the user has earned the reward.
    void show(std::function<void(const Reward&)> onReward);
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const LoadAdError* error)>;
    using FullScreenAd::FullScreenAd;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void show(std::function<void(const Reward&)> onReward);
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const LoadAdError* error)>;
    using FullScreenAd::FullScreenAd;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void show() { present({}); }
};

} // namespace adsdk
