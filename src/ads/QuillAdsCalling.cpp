/*
 * Passes ad requests from game code and scene bindings on to the AdmobManager, deciding whether a
 * banner can be shown now and which reward format serves a call. One facade registers itself in
 * awake and survives scene loads, while the manager is reached through a Ref that is tested on
 * every use. Banner requests made before the manager has its tables wait in a queue, which update
 * replays and hiding or destroying a slot edits. Full-screen requests show an ad that is ready or
 * else start a load for a later call.
 */
#include "ads/QuillAdsCalling.h"

#include "ads/AdTableAccess.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <algorithm>

eng::Ref<QuillAdsCalling> QuillAdsCalling::Instance;

namespace {

// A reference field inside the overlay record, listed for scripts and remapped in copies.
template <eng::ObjectRef _loadingAdStuff::*Member>
eng::ClassInfo::ReferenceField overlayObjectField(std::string_view name) {
    // The count is fixed at one because the field is a single reference, not a list. The member
    // arrives as a template argument, so the lambdas need no capture.
    return {name, [](const eng::Component&) -> size_t { return 1; },
            [](const eng::Component& c, size_t) {
                // The cast is unchecked: this entry may only be used with a QuillAdsCalling
                // component, which holds because only this class's info lists it.
                return (static_cast<const QuillAdsCalling&>(c)._LoadingAdStuff.*Member).get();
            },
            [](eng::Component& c, const std::function<eng::SceneObject*(eng::SceneObject*)>& remap) {
                eng::detail::FieldAccess<eng::ObjectRef>::remap(
                    static_cast<QuillAdsCalling&>(c)._LoadingAdStuff.*Member, remap);
            }};
}

// The label is a Ref to a component rather than an object reference, so it gets its own entry
// built on the matching FieldAccess.
eng::ClassInfo::ReferenceField countdownDisplayField() {
    using Access = eng::detail::FieldAccess<eng::Ref<ui::TextLabel>>;
    return {"_LoadingAdStuff._CountdownDisplay", [](const eng::Component&) -> size_t { return 1; },
            [](const eng::Component& c, size_t i) {
                return Access::get(static_cast<const QuillAdsCalling&>(c)._LoadingAdStuff._CountdownDisplay,
                                   i);
            },
            [](eng::Component& c, const std::function<eng::SceneObject*(eng::SceneObject*)>& remap) {
                Access::remap(static_cast<QuillAdsCalling&>(c)._LoadingAdStuff._CountdownDisplay, remap);
            }};
}

// The registered names are plain strings, separate from the method pointers: renaming a method
// does not change the name it is found by.
eng::ClassInfo makeInfo() {
    eng::ClassInfo info =
        eng::ClassInfo::of<QuillAdsCalling>("QuillAdsCalling")
            .operation<&QuillAdsCalling::ShowAdaptive_Top>("ShowAdaptive_Top")
            .operation<&QuillAdsCalling::HideAdaptive_Top>("HideAdaptive_Top")
            .operation<&QuillAdsCalling::ShowBannerTop>("ShowBannerTop")
            .operation<&QuillAdsCalling::HideBannerTop>("HideBannerTop")
            .operation<&QuillAdsCalling::ShowRectangleBottomLeft>("ShowRectangleBottomLeft")
            .operation<&QuillAdsCalling::HideRectangleBottomLeft>("HideRectangleBottomLeft")
            .operation<&QuillAdsCalling::HideAllBanners>("HideAllBanners")
            .operation<&QuillAdsCalling::ShowInterstitialAd_Admob>("ShowInterstitialAd_Admob")
            .operation<&QuillAdsCalling::ShowInterstitialAd_Loading_Admob>("ShowInterstitialAd_Loading_Admob")
            .operation<&QuillAdsCalling::Test_ShowReward>("Test_ShowReward")
            .operation<&QuillAdsCalling::Test_ShowRewardLoading>("Test_ShowRewardLoading")
            .operation<&QuillAdsCalling::Test_ShowRewardInter>("Test_ShowRewardInter")
            .field<&QuillAdsCalling::_admobManager>("_admobManager");
    // The overlay's references are added by hand because C++ has no pointer to a member of a
    // nested record that field could take.
    info.fields_.push_back(overlayObjectField<&_loadingAdStuff::Canvas>("_LoadingAdStuff.Canvas"));
    info.fields_.push_back(
        overlayObjectField<&_loadingAdStuff::_Timer_Panel>("_LoadingAdStuff._Timer_Panel"));
    info.fields_.push_back(overlayObjectField<&_loadingAdStuff::_BackGround>("_LoadingAdStuff._BackGround"));
    info.fields_.push_back(countdownDisplayField());
    return info;
}

// A reference that was never set, or whose object is gone, is skipped.
void setActiveIfSet(const eng::ObjectRef& ref, bool active) {
    if (eng::SceneObject* object = ref.get()) object->setActive(active);
}

} // namespace

const eng::ClassInfo& QuillAdsCalling::staticClassInfo() {
    static const eng::ClassInfo info = makeInfo();
    return info;
}

// Diagnostics of the ads layer are not shown or logged anywhere.
void QuillAdsCalling::PrintStatus(const std::string& text, bool errorLog) {
    (void)text;
    (void)errorLog;
}

void QuillAdsCalling::awake() {
    // Instance reads as empty once its facade is gone, so a later copy can then take its place.
    if (!Instance) {
        Instance = eng::Ref<QuillAdsCalling>(this);
        world().keepAlive(object());
    } else {
        // The copy still runs the rest of this method, so the manager of its own scene receives
        // its TestMode.
        world().destroy(&object());
    }
    // The manager of this scene starts after every creation step, so it resolves its units
    // with this value.
    if (AdmobManager* manager = _admobManager.get()) manager->_TestMode = TestMode;
}

void QuillAdsCalling::start() {
    // A copy that removed itself in awake must not touch the overlay or the device settings.
    if (object().destroyed()) return;
    setActiveIfSet(_LoadingAdStuff.Canvas, false);
    setActiveIfSet(_LoadingAdStuff._Timer_Panel, false);
    // The screen is kept awake from here until onApplicationQuit hands the timeout back to the
    // system setting. A world without device services is left alone.
    if (auto* device = world().service<device::DeviceServices>())
        device->setScreenSleepTimeout(device::kSleepNever);
}

// Replays the early banner requests in the first frame in which the manager's tables exist. If the
// manager is gone, they are dropped, as nobody is left to serve them.
void QuillAdsCalling::update() {
    if (bannersAskedEarly_.empty()) return;
    const AdmobManager* manager = _admobManager.get();
    if (manager == nullptr) {
        bannersAskedEarly_.clear();
        return;
    }
    if (!manager->tablesBuilt()) return;
    // ShowBanner_Admob can write to the queue, so the loop runs over a separate list. The clear is
    // needed because a moved-from vector has no guaranteed content.
    const std::vector<int> asked = std::move(bannersAskedEarly_);
    bannersAskedEarly_.clear();
    for (int index : asked)
        ShowBanner_Admob(index);
}

// Removes a slot wherever it stands in the queue. Called before a slot is added, it keeps each
// slot in the queue once, at its latest place: with 0 and 1 waiting, another request for 0 leaves
// 1, 0.
void QuillAdsCalling::forgetEarlyBanner(int index) {
    bannersAskedEarly_.erase(std::remove(bannersAskedEarly_.begin(), bannersAskedEarly_.end(), index),
                             bannersAskedEarly_.end());
}

void QuillAdsCalling::onApplicationQuit() {
    if (auto* device = world().service<device::DeviceServices>()) {
        device->setScreenSleepTimeout(device::kSleepSystemSetting);
    }
}

// --- banners --------------------------------------------------------------------------------

void QuillAdsCalling::ShowAdaptive_Top() {
    ShowBanner_Admob(0);
}
void QuillAdsCalling::HideAdaptive_Top() {
    HideBanner_Admob(0);
}
// Uses the same slot 0 as ShowAdaptive_Top, so HideAdaptive_Top hides this banner too.
void QuillAdsCalling::ShowBannerTop() {
    ShowBanner_Admob(0);
}
// Hides slot 2, not the slot ShowBannerTop shows; scenes rely on it as it is.
void QuillAdsCalling::HideBannerTop() {
    HideBanner_Admob(2);
}
void QuillAdsCalling::ShowRectangleBottomLeft() {
    ShowBanner_Admob(1);
}
void QuillAdsCalling::HideRectangleBottomLeft() {
    HideBanner_Admob(1);
}

// Counts the configured units rather than the built tables, so it also cancels requests that are
// still queued.
void QuillAdsCalling::HideAllBanners() {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr) return;
    const int count = static_cast<int>(manager->_BannerAdUnit.size());
    for (int i = 0; i < count; ++i)
        HideBanner_Admob(i);
}

// Needs a configured unit and ignores any other index. Before the tables exist the request is
// queued; afterwards a banner that is loaded but hidden is shown directly, and every other
// combination goes through a new load.
void QuillAdsCalling::ShowBanner_Admob(int index) {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_BannerAdUnit.empty()) return;
    const size_t i = static_cast<size_t>(index);
    if (index < 0 || i >= manager->_BannerAdUnit.size()) return;
    if (!manager->tablesBuilt()) {
        forgetEarlyBanner(index);
        bannersAskedEarly_.push_back(index);
        return;
    }
    if (i >= manager->_bannerShowing.size()) return;
    PrintStatus("(_admobManager._BannerAdUnit[index] = _bannerAd");
    PrintStatus(std::string("(_admobManager._bannerLoaded[index] = ") +
                (manager->_bannerLoaded[i] ? "True" : "False"));
    PrintStatus(std::string("(_admobManager._bannerShowing[index] = ") +
                (manager->_bannerShowing[i] ? "True" : "False"));
    if (manager->_bannerLoaded[i] && !manager->_bannerShowing[i]) {
        manager->Show_BannerAd(index);
        return;
    }
    // Set before the load is started, so the flag can be true for a slot whose banner has not
    // arrived yet.
    manager->_bannerShowing[i] = true;
    manager->LoadAndShow_BannerAd(index);
}

void QuillAdsCalling::HideBanner_Admob(int index) {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_BannerAdUnit.empty()) return;
    if (index < 0 || static_cast<size_t>(index) >= manager->_BannerAdUnit.size()) return;
    // Without this, a show request still waiting in the queue would be replayed by update and
    // bring the banner back after it was hidden.
    forgetEarlyBanner(index);
    manager->Hide_BannerAd(index);
    PrintStatus("Hide_BannerAd is called ad Index = " + std::to_string(index));
}

void QuillAdsCalling::DestroyBanner_Admob(int index) {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_BannerAdUnit.empty()) return;
    if (index < 0 || static_cast<size_t>(index) >= manager->_BannerAdUnit.size()) return;
    // As with hiding, a queued request must not recreate the banner after it was destroyed.
    forgetEarlyBanner(index);
    manager->Destroy_BannerAd(index);
}

// --- full-screen ads ------------------------------------------------------------------------

void QuillAdsCalling::ShowInterstitialAd_Admob() {
    ShowInterstitial(0);
}
void QuillAdsCalling::ShowInterstitialAd_Loading_Admob() {
    ShowInterstitial_Loading(0, false, true, true);
}
// The null failure action becomes an empty function, which is tested before each call further
// down.
void QuillAdsCalling::ShowRewardedAd_Admob(Action _reward) {
    ShowRewardedAd(0, std::move(_reward), nullptr);
}
void QuillAdsCalling::ShowRewardedAd_Admob(Action _reward, Action _failed) {
    ShowRewardedAd(0, std::move(_reward), std::move(_failed));
}
void QuillAdsCalling::ShowRewardedAd_Loading_Admob(Action _reward) {
    ShowRewarded_Loading(0, std::move(_reward), nullptr, false, true, true);
}
void QuillAdsCalling::ShowRewardedAd_Loading_Admob(Action _reward, Action _failed) {
    ShowRewarded_Loading(0, std::move(_reward), std::move(_failed), false, true, true);
}
void QuillAdsCalling::ShowRewardedInterstitialAd_Admob(Action _reward) {
    ShowRewardedInterstitialAd(0, std::move(_reward), nullptr);
}
void QuillAdsCalling::ShowRewardedInterstitialAd_Admob(Action _reward, Action _failed) {
    ShowRewardedInterstitialAd(0, std::move(_reward), std::move(_failed));
}

// When no ad is ready this only requests one; nothing appears once it has loaded, and the caller
// has to ask again.
void QuillAdsCalling::ShowInterstitial(int index) {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_InterstitialAdUnit.empty()) return;
    if (adReadyAt(manager->_interstitialAd, index)) {
        manager->ShowInterstitialAd(index);
        // The return from our own ad must not bring an app-open ad on top of the game.
        manager->canShowAppOpen = false;
        return;
    }
    manager->RequestAndLoadInterstitialAd(index);
}

// Tries the rewarded ad first, then the rewarded interstitial, and reports failure when neither is
// ready. Without a manager or a rewarded unit it returns and neither action runs.
void QuillAdsCalling::ShowRewardedAd(int index, Action _reward, Action _failed) {
    (void)index; // both reward formats are served from unit 0
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_RewardedAdUnit.empty()) return;
    if (adReadyAt(manager->_rewardedAd, 0)) {
        manager->ShowRewardedAd(0, std::move(_reward), _failed);
        manager->canShowAppOpen = false;
        return;
    }
    if (!manager->_RewardedInterstitalAdUnit.empty() && adReadyAt(manager->_rewardedIntertitialAd, 0)) {
        // A rewarded ad is requested while the substitute is shown, so that the preferred format
        // may be ready for the next call.
        manager->RequestAndLoadRewardedAd(0);
        manager->ShowRewarded_InterstitalAd(0, std::move(_reward), _failed);
        manager->canShowAppOpen = false;
        return;
    }
    // Example with both tables empty: the first call runs _failed and requests a rewarded
    // interstitial. Once that has loaded, the second call shows it and requests a rewarded ad,
    // which a third call can then use.
    if (_failed) _failed();
    manager->RequestAndLoadRewarded_InterstitalAd(0);
}

// Works with the rewarded interstitial alone and does not turn to the rewarded ad. _reward is
// moved on only in the branch that shows an ad; otherwise _failed runs at once and a load is
// started for a later call.
void QuillAdsCalling::ShowRewardedInterstitialAd(int index, Action _reward, Action _failed) {
    (void)index; // served from unit 0
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_RewardedInterstitalAdUnit.empty()) return;
    if (adReadyAt(manager->_rewardedIntertitialAd, 0)) {
        manager->ShowRewarded_InterstitalAd(0, std::move(_reward), _failed);
        manager->canShowAppOpen = false;
        return;
    }
    if (_failed) _failed();
    manager->RequestAndLoadRewarded_InterstitalAd(0);
}

// --- test bindings --------------------------------------------------------------------------

void QuillAdsCalling::Test_ShowReward() {
    // The reward comes after this method has returned, so the callback holds a Ref and does
    // nothing once the facade is gone. The other two test bindings follow the same pattern.
    eng::Ref<QuillAdsCalling> self(this);
    ShowRewardedAd(
        0,
        [self] {
            if (QuillAdsCalling* live = self.get()) live->Test_Reward();
        },
        nullptr);
}

void QuillAdsCalling::Test_ShowRewardLoading() {
    eng::Ref<QuillAdsCalling> self(this);
    ShowRewarded_Loading(
        0,
        [self] {
            if (QuillAdsCalling* live = self.get()) live->Test_Reward();
        },
        nullptr, false, true, true);
}

void QuillAdsCalling::Test_ShowRewardInter() {
    eng::Ref<QuillAdsCalling> self(this);
    ShowRewardedInterstitialAd(
        0,
        [self] {
            if (QuillAdsCalling* live = self.get()) live->Test_Reward();
        },
        nullptr);
}

// Grants nothing: the test bindings exercise the ad flow without changing any game state.
void QuillAdsCalling::Test_Reward() {}
