#pragma once

#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace adsdk {

// A rectangle in screen pixels, origin at the top-left corner, y downwards.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct BannerOnScreen {
    uint64_t viewId = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    ScreenRect rect;
};

struct FullScreenOnScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    bool rewarded = false; // offers a reward (earnReward() grants it)
    bool rewardEarned = false;
};

// What the ads SDK has on the screen, for the renderer to draw over the game and for scripts
// to act on: visible banners, at most one full-screen ad (with its close button) and the
// consent form.
struct ScreenModel {
    std::vector<BannerOnScreen> banners;
    bool fullScreenShown = false;
    FullScreenOnScreen fullScreen;
    bool consentFormShown = false;
};

} // namespace adsdk
