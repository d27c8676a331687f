#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ads/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace adsdk {

namespace detail {
class NetworkCore;
}

// A banner on the screen at a fixed position. It shows itself as soon as an ad has loaded;
// hide() keeps it (and its ad) out of sight until show().
class BannerView {
public:
    static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size, AdPosition position);

    // Use create(); public only for std::make_shared.
    BannerView(std::weak_ptr<detail::NetworkCore> network, std::string adUnitId, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    // Off the screen for good; no event is raised afterwards.
    void destroy();

    uint64_t id() const { return id_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // The size as created (an adaptive size has its width and height worked out).
    AdSize adSize() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const;
    bool isDestroyed() const { return destroyed_; }
    ResponseInfo getResponseInfo() const { return response_; }
    std::string toString() const;

    Event<> onBannerAdLoaded;
    Event<const LoadAdError&> onBannerAdLoadFailed;
    Event<const AdValue&> onAdPaid;
    Event<> onAdImpressionRecorded;
    Event<> onAdClicked;
    Event<> onAdFullScreenContentOpened;
    Event<> onAdFullScreenContentClosed;

private:
    friend class detail::NetworkCore;

    std::weak_ptr<detail::NetworkCore> network_;
    uint64_t id_ = 0;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool destroyed_ = false;
    ResponseInfo response_;
};

} // namespace adsdk
