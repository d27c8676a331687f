#pragma once

#include "platform/ads/AdTypes.h"

#include <functional>

namespace adsdk {

// Process-wide settings and initialisation of the mobile ads SDK.
class MobileAds {
public:
    using InitCallback = std::function<void(const InitializationStatus* status)>;

    // Starts the SDK; `done` receives the adapters' status, or none when initialisation failed.
    static void initialize(InitCallback done);
    // With this on, every ad event (loads, full-screen events, rewards, app state, the
    // initialisation completion) is raised on the main thread, from the frame's input step.
    // Without it they come from the SDK's worker thread.
    static void setRaiseAdEventsOnMainThread(bool onMainThread);
    static void setIosAppPauseOnBackground(bool pause);
    static void setRequestConfiguration(const RequestConfiguration& configuration);
};

} // namespace adsdk
