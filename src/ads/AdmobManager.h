#pragma once

#include "ads/AdUnitRecords.h"
#include "ads/ConsentController.h"
#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAds.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"
#include "platform/engine/Sequence.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's ads manager over the mobile ads SDK: unit tables per format, the low-memory rule,
// consent and SDK initialisation, banner slots, full-screen ads that reload themselves, and
// app-open ads on start-up and on return to the foreground. Game code reaches it through
// QuillAdsCalling only.
//
// Every table has one entry per unit record of its format and the unit's index is its
// position there. SDK callbacks come on the main thread; each one checks that the manager is
// still alive before it touches it.
class AdmobManager : public eng::Cloneable<AdmobManager, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    using Action = std::function<void()>;

    // --- configuration (scene) ------------------------------------------------------------
    // A copy (template instantiation) has the configuration, none of the loaded ads or state.
    bool _TestMode = true;
    bool StopShowingAdsOnLowEndDevices = false;
    // Gigabytes in the scene; megabytes once the manager has started.
    int32_t minRamSize_GB = 1;
    eng::Ref<ConsentController> _consentController;

    // --- banners ------------------------------------------------------------------------
    eng::RunState<std::vector<std::shared_ptr<adsdk::BannerView>>> _bannerViews;
    eng::RunState<std::vector<bool>> _bannerLoaded;
    eng::RunState<std::vector<bool>> _bannerShowing;
    eng::RunState<std::vector<bool>> _bannerShowingForAppOpen;
    std::vector<_bannerAd> _BannerAdUnit;

    // --- full-screen formats ------------------------------------------------------------
    eng::RunState<std::vector<std::shared_ptr<adsdk::InterstitialAd>>> _interstitialAd;
    std::vector<_InterstitialAd> _InterstitialAdUnit;
    eng::RunState<std::vector<std::shared_ptr<adsdk::RewardedAd>>> _rewardedAd;
    std::vector<_RewardedAd> _RewardedAdUnit;
    eng::RunState<std::vector<std::shared_ptr<adsdk::RewardedInterstitialAd>>> _rewardedIntertitialAd;
    std::vector<_RewardedInterstitalAd> _RewardedInterstitalAdUnit;

    // --- app open -----------------------------------------------------------------------
    static constexpr std::chrono::seconds TIMEOUT = std::chrono::hours(4);
    eng::RunState<std::shared_ptr<adsdk::AppOpenAd>> _appOpenAd;
    bool canShowAppOpen = true;
    bool showFirstOpen = false;
    int32_t SecondslimitToShowAppOpen = 3;
    _appOpen _AppOpenAdUnit;

    // --- life cycle ---------------------------------------------------------------------
    void start() override;
    void onDestroy() override;

    // --- banners (Show/Hide/Destroy by unit index) ----------------------------------------
    void LoadAndShow_BannerAd(int index);
    void Show_BannerAd(int index);
    void Hide_BannerAd(int index);
    void Destroy_BannerAd(int index);

    // --- full-screen formats ------------------------------------------------------------
    void RequestAndLoadInterstitialAd(int index);
    void ShowInterstitialAd(int index);
    void DestroyInterstitialAd(int index);
    void RequestAndLoadRewardedAd(int index);
    void ShowRewardedAd(int index, Action _reward, const Action& _failed);
    void DestroyRewardedlAd(int index);
    void RequestAndLoadRewarded_InterstitalAd(int index);
    void ShowRewarded_InterstitalAd(int index, Action _reward);
    void ShowRewarded_InterstitalAd(int index, Action _reward, const Action& _failed);
    void DestroyRewarded_InterstitalAd(int index);

    // --- app open -----------------------------------------------------------------------
    void LoadAppOpenAd();
    void ShowAdIfAvailable();
    void DestroyAppOpenAd();

    // --- read-only views of the private state (tests, the facade) -------------------------
    bool isLowRam() const { return progress_.lowRam; }
    float deviceRamMB() const { return progress_.deviceRam; }
    const std::vector<std::string>& bannerAdIds() const { return _BannerAdId; }
    const std::vector<std::string>& interstitialAdIds() const { return InterstitialAdId; }
    const std::vector<std::string>& rewardedAdIds() const { return RewardedAdId; }
    const std::vector<std::string>& rewardedInterstitialAdIds() const { return RewardedInterstitialAdId; }
    const std::string& appOpenAdId() const { return _AppOpenAdId; }
    bool startupWindowOpen() const { return progress_.canShowAppOpenAtStartup; }
    // Whether the start-up step has built the unit tables (the facade waits for them).
    bool tablesBuilt() const { return progress_.tablesBuilt; }
    // Class-wide: none (not begun), false (begun), true (completed).
    static std::optional<bool> initializationState() { return _isInitialized; }
    // Forgets the class-wide initialisation, for a test or a runner that starts the ads layer
    // over with a new network.
    static void resetInitializationState() { _isInitialized.reset(); }

private:
    void Start_Banner();
    void Start_Interstitial();
    void Start_Rewarded();
    void Start_RewardedInterstitial();
    void Start_AppOpen();
    void Start_UserConsent();
    void GatherUserConsent();
    void InitializeMobileAds();
    eng::Sequence InitiliazeAdUnits();
    eng::Sequence StartSecond();

    bool bannerGuards(int index, const char* outOfBoundText);
    void HideBannersForOpenApp();
    void ShowBannersForOpenApp();
    void OnAppStateChanged(adsdk::AppState state);
    void RegisterEventHandlers(const std::shared_ptr<adsdk::AppOpenAd>& ad);

    void PrintStatus(const std::string& text, bool errorLog = false);

    static std::optional<bool> _isInitialized;
    eng::RunState<std::vector<std::string>> _BannerAdId;
    eng::RunState<std::vector<std::string>> InterstitialAdId;
    eng::RunState<std::vector<std::string>> RewardedAdId;
    eng::RunState<std::vector<std::string>> RewardedInterstitialAdId;
    eng::RunState<std::string> _AppOpenAdId;
    struct Progress {
        float deviceRam = 0.0f;
        bool lowRam = false;
        int64_t expireTime = 0; // local seconds (see LocalTime.h)
        bool canShowAppOpenAtStartup = true;
        bool tablesBuilt = false;
    };
    eng::RunState<Progress> progress_;
    eng::RunState<std::optional<adsdk::AppStateEventNotifier::Token>> appStateToken_;
};

// Whether a loaded ad can be shown now.
template <class Ad> bool adIsReady(const std::shared_ptr<Ad>& ad) {
    return ad && ad->canShowAd();
}
