/*
 * Brings the ads layer up in a fixed order: unit tables, then the memory check, then consent, then
 * SDK initialisation, and last the first load of the full-screen ads. Each step hands over to the
 * next, partly through SDK callbacks that hold a reference to the manager and look it up again
 * when they run. The tables are per manager, while the initialisation state is shared by the whole
 * class, so several paths may ask for initialisation and only one attempt runs at a time.
 */
#include "ads/AdmobManager.h"

#include "platform/ads/Consent.h"
#include "platform/ads/MobileAds.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

std::optional<bool> AdmobManager::_isInitialized;

const eng::ClassInfo& AdmobManager::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<AdmobManager>("AdmobManager")
                                           .operation<&AdmobManager::LoadAppOpenAd>("LoadAppOpenAd")
                                           .operation<&AdmobManager::ShowAdIfAvailable>("ShowAdIfAvailable")
                                           .operation<&AdmobManager::DestroyAppOpenAd>("DestroyAppOpenAd")
                                           .field<&AdmobManager::_consentController>("_consentController");
    return info;
}

// Diagnostics of the ads layer are not shown or logged anywhere.
void AdmobManager::PrintStatus(const std::string& text, bool errorLog) {
    (void)text;
    (void)errorLog;
}

void AdmobManager::start() {
    // A copy that is being removed (a scene loaded again) does not start the ads layer twice.
    if (object().destroyed()) return;

    // Both settings are made before anything can initialise the SDK. The ad callbacks change the
    // manager's members without a lock, so they depend on events arriving on the main thread.
    adsdk::MobileAds::setIosAppPauseOnBackground(true);
    adsdk::MobileAds::setRaiseAdEventsOnMainThread(true);

    Start_Banner();
    Start_Interstitial();
    Start_Rewarded();
    Start_RewardedInterstitial();
    Start_AppOpen();
    // Set before the memory check, so the tables count as built even on a device where the rest of
    // the start-up is skipped.
    progress_.tablesBuilt = true;

    startSequence(StartSecond());

    // Gigabytes become megabytes to match the device's figure: 2 becomes 2048, so a device
    // reporting 1900 MB is below the limit. Without a device service the memory reads as 0, which
    // falls below any positive limit.
    minRamSize_GB *= 1024;
    const device::DeviceServices* device = world().service<device::DeviceServices>();
    progress_.deviceRam = static_cast<float>(device != nullptr ? device->totalMemoryMB() : 0);
    if (StopShowingAdsOnLowEndDevices && progress_.deviceRam < static_cast<float>(minRamSize_GB)) {
        progress_.lowRam = true;
        return;
    }
    Start_UserConsent();
}

// Takes the app-state listener off the notifier, which would otherwise keep calling it after the
// manager is gone.
void AdmobManager::onDestroy() {
    if (appStateToken_) {
        adsdk::AppStateEventNotifier::remove(*appStateToken_);
        appStateToken_.reset();
    }
}

// --- tables ---------------------------------------------------------------------------------

namespace {

// Gives one identifier per record, in record order, so a unit's index means the same in every
// table of its format. In test mode three records still give three entries, all holding the same
// test identifier.
template <class Record>
std::vector<std::string> resolveIds(const std::vector<Record>& records, bool testMode,
                                    adsdk::AdFormat format) {
    std::vector<std::string> ids(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        ids[i] = testMode ? std::string(adsdk::testAdUnitId(format)) : trimmedAdUnitId(records[i].ANDROID);
    }
    return ids;
}

} // namespace

// The four slot tables are sized together with the identifiers, because one unit index is used for
// all of them.
void AdmobManager::Start_Banner() {
    const size_t count = _BannerAdUnit.size();
    _BannerAdId = resolveIds(_BannerAdUnit, _TestMode, adsdk::AdFormat::Banner);
    _bannerViews.assign(count, nullptr);
    _bannerLoaded.assign(count, false);
    _bannerShowing.assign(count, false);
    _bannerShowingForAppOpen.assign(count, false);
}

void AdmobManager::Start_Interstitial() {
    InterstitialAdId = resolveIds(_InterstitialAdUnit, _TestMode, adsdk::AdFormat::Interstitial);
    _interstitialAd.assign(_InterstitialAdUnit.size(), nullptr);
}

void AdmobManager::Start_Rewarded() {
    RewardedAdId = resolveIds(_RewardedAdUnit, _TestMode, adsdk::AdFormat::Rewarded);
    _rewardedAd.assign(_RewardedAdUnit.size(), nullptr);
}

void AdmobManager::Start_RewardedInterstitial() {
    RewardedInterstitialAdId =
        resolveIds(_RewardedInterstitalAdUnit, _TestMode, adsdk::AdFormat::RewardedInterstitial);
    _rewardedIntertitialAd.assign(_RewardedInterstitalAdUnit.size(), nullptr);
}

void AdmobManager::Start_AppOpen() {
    _AppOpenAdId = _TestMode ? std::string(adsdk::testAdUnitId(adsdk::AdFormat::AppOpen))
                             : trimmedAdUnitId(_AppOpenAdUnit.ANDROID);
}

// --- consent and initialisation -------------------------------------------------------------

void AdmobManager::Start_UserConsent() {
    // Consent given on an earlier run: no need to wait for this run's consent round.
    if (consentLetsAdsBeRequested(static_cast<int>(adsdk::ConsentInformation::consentStatus()))) {
        // The consent round below still runs and asks for initialisation again; that second
        // request returns at once unless this attempt has failed by then.
        InitializeMobileAds();
    }
    GatherUserConsent();
}

void AdmobManager::GatherUserConsent() {
    ConsentController* controller = _consentController.get();
    if (controller == nullptr) {
        // Without a controller there is no consent round; initialisation goes ahead as it does
        // when gathering consent fails.
        PrintStatus("Failed to gather consent with error: no consent controller", true);
        InitializeMobileAds();
        return;
    }
    eng::Ref<AdmobManager> self(this);
    controller->GatherConsent([self](const std::optional<std::string>& error) {
        AdmobManager* manager = self.get();
        if (manager == nullptr) return;
        if (error) manager->PrintStatus("Failed to gather consent with error: " + *error, true);
        manager->InitializeMobileAds();
    });
}

void AdmobManager::InitializeMobileAds() {
    if (_isInitialized.has_value()) return;
    // Marked as begun before the SDK is called, so a request made while the answer is pending does
    // not start a second attempt.
    _isInitialized = false;

    if (!_TestMode &&
        consentLetsAdsBeRequested(static_cast<int>(adsdk::ConsentInformation::consentStatus()))) {
        adsdk::RequestConfiguration configuration;
        configuration.tagForChildDirectedTreatment = adsdk::TagForChildDirectedTreatment::False;
        configuration.tagForUnderAgeOfConsent = adsdk::TagForUnderAgeOfConsent::False;
        configuration.sameAppKeyEnabled = true;
        adsdk::MobileAds::setRequestConfiguration(configuration);
    }

    eng::Ref<AdmobManager> self(this);
    adsdk::MobileAds::initialize([self](const adsdk::InitializationStatus* status) {
        if (status == nullptr) {
            _isInitialized.reset(); // a later call may try again
            return;
        }
        // Recorded before the manager is looked up: the SDK is ready for the whole class even if
        // this manager has been removed meanwhile.
        _isInitialized = true;
        AdmobManager* manager = self.get();
        if (manager == nullptr) return;
        if (manager->object().activeInHierarchy()) manager->startSequence(manager->InitiliazeAdUnits());
        // The token is kept so that the listener is added only once and onDestroy can remove it.
        if (!manager->appStateToken_) {
            manager->appStateToken_ = adsdk::AppStateEventNotifier::add([self](adsdk::AppState state) {
                if (AdmobManager* live = self.get()) live->OnAppStateChanged(state);
            });
        }
        manager->LoadAppOpenAd();
    });
}

// Spaces the requests two seconds apart instead of sending them together. With two interstitials
// and one rewarded unit they go out at about 0, 2 and 4 seconds.
eng::Sequence AdmobManager::InitiliazeAdUnits() {
    for (size_t i = 0; i < InterstitialAdId.size(); ++i) {
        RequestAndLoadInterstitialAd(static_cast<int>(i));
        co_await eng::wait(2.0);
    }
    for (size_t i = 0; i < RewardedAdId.size(); ++i) {
        RequestAndLoadRewardedAd(static_cast<int>(i));
        co_await eng::wait(2.0);
    }
    for (size_t i = 0; i < RewardedInterstitialAdId.size(); ++i) {
        RequestAndLoadRewarded_InterstitalAd(static_cast<int>(i));
        co_await eng::wait(2.0);
    }
    co_await eng::nextFrame();
}
