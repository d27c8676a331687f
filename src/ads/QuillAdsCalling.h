#pragma once

#include "ads/AdmobManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <vector>

// The parts of the countdown overlay shown before a full-screen ad.
struct _loadingAdStuff {
    eng::ObjectRef Canvas;
    eng::ObjectRef _Timer_Panel;
    eng::ObjectRef _BackGround;
    int32_t _CountdownTime = 5;
    eng::Ref<ui::TextLabel> _CountdownDisplay;
};

// The one entry point of game code and scene bindings into advertising: named banner
// placements, interstitials, rewarded ads with the rewarded interstitial as fallback, and the
// countdown overlay. The first facade of the process stays alive across scene loads; later
// copies remove themselves.
class QuillAdsCalling : public eng::Cloneable<QuillAdsCalling, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    using Action = std::function<void()>;

    // The live facade; reads as empty once it is gone.
    static eng::Ref<QuillAdsCalling> Instance;

    bool TestMode = true;
    eng::Ref<AdmobManager> _admobManager;
    _loadingAdStuff _LoadingAdStuff;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

    // --- banner placements --------------------------------------------------------------
    void ShowAdaptive_Top();
    void HideAdaptive_Top();
    void ShowBannerTop();
    void HideBannerTop();
    void ShowRectangleBottomLeft();
    void HideRectangleBottomLeft();
    void HideAllBanners();
    void HideBanner_Admob(int index);
    void DestroyBanner_Admob(int index);

    // --- full-screen ads ----------------------------------------------------------------
    void ShowInterstitialAd_Admob();
    void ShowInterstitialAd_Loading_Admob();
    void ShowRewardedAd_Admob(Action _reward);
    void ShowRewardedAd_Admob(Action _reward, const Action& _failed);
    void ShowRewardedAd_Loading_Admob(Action _reward);
    void ShowRewardedAd_Loading_Admob(Action _reward, Action _failed);
    void ShowRewardedInterstitialAd_Admob(Action _reward);
    void ShowRewardedInterstitialAd_Admob(Action _reward, const Action& _failed);

    // --- test bindings --------------------------------------------------------------------
    void Test_ShowReward();
    void Test_ShowRewardLoading();
    void Test_ShowRewardInter();

private:
    // Tests reach the private countdown forms through it.
    friend struct QuillAdsCallingTestAccess;

    void ShowBanner_Admob(int index);
    void ShowInterstitial(int index);
    void ShowInterstitial_Loading(int index, bool showWhenLoaded, bool showbackGround, bool pauseTimeScale);
    void ShowRewardedAd(int index, Action _reward, const Action& _failed);
    void ShowRewarded_Loading(int index, Action _reward, Action _failed, bool showWhenLoaded,
                              bool showbackGround, bool pauseTimeScale);
    void ShowRewardedInterstitialAd(int index, Action _reward, const Action& _failed);
    eng::Sequence Countdown(int index, bool showWhenLoaded, bool showbackGround, bool pauseTimeScale);
    eng::Sequence Countdown(int index, Action _reward, Action _failed, bool showWhenLoaded,
                            bool showbackGround, bool pauseTimeScale);
    void beginOverlay(bool showbackGround, bool pauseTimeScale);
    void showRemaining(float remaining);
    void endOverlay();
    void Test_Reward();
    void PrintStatus(const std::string& text, bool errorLog = false);
    void forgetEarlyBanner(int index);

    // Banner slots asked for before the manager had built its tables (the shop's game manager
    // asks in its start step, which may run before the manager's): shown once they exist.
    std::vector<int> bannersAskedEarly_;
};
