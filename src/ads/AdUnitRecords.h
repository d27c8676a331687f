#pragma once

#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// The scene's configuration records of the ad units, one record type per format. Only the
// Android identifier is read by this build.

// Banner sizes as scene data stores them.
enum class BannerAdSize : int32_t {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    adaptiveSize = 4,
};

struct _bannerAd {
    std::string ANDROID;
    std::string IOS;
    // Banner position: 0 top, 1 bottom, 2 top-left, 3 top-right, 4 bottom-left,
    // 5 bottom-right, 6 centre.
    int32_t _AdPosition = 0;
    BannerAdSize adSize = BannerAdSize::Banner;

    // The SDK size for `adSize`, worked out now (an adaptive banner follows the screen's
    // orientation at this moment) and kept; an unknown `adSize` gives the size kept before,
    // none when nothing was worked out yet.
    std::optional<adsdk::AdSize> _AdSize();

private:
    std::optional<adsdk::AdSize> _adsize;
};

struct _InterstitialAd {
    std::string ANDROID;
    std::string IOS;
};

struct _RewardedAd {
    std::string ANDROID;
    std::string IOS;
};

struct _RewardedInterstitalAd {
    std::string ANDROID;
    std::string IOS;
};

struct _appOpen {
    std::string ANDROID;
    std::string IOS;
};

// Leading and trailing white space removed, as identifiers pasted into scene data often have it.
std::string trimmedAdUnitId(const std::string& id);
