/*
 * Keeps one app open ad in hand and shows it when the app comes to the foreground, or once during
 * startup when a load finishes in time. LoadAppOpenAd fills _appOpenAd and stamps its expiry,
 * ShowAdIfAvailable uses it or starts another load, and the closed and failed handlers restore the
 * banners and load the next ad. With progress_.lowRam set, loading and showing do nothing.
 */
#include "ads/AdmobManager.h"

#include "ads/LocalTime.h"

namespace {
const char* boolText(bool value) {
    return value ? "True" : "False";
}
} // namespace

// Ends the startup window: an ad that finishes loading after this wait is kept for a later
// foreground event instead of being shown at once.
eng::Sequence AdmobManager::StartSecond() {
    co_await eng::wait(static_cast<double>(SecondslimitToShowAppOpen));
    progress_.canShowAppOpenAtStartup = false;
}

void AdmobManager::LoadAppOpenAd() {
    if (progress_.lowRam) return;
    if (_appOpenAd) {
        _appOpenAd->destroy();
        _appOpenAd = nullptr;
    }
    // The load answers later, when the manager may be gone, so the callback holds a Ref and tests
    // it before use.
    eng::Ref<AdmobManager> self(this);
    adsdk::AppOpenAd::load(
        _AppOpenAdId, adsdk::AdRequest{},
        [self](const std::shared_ptr<adsdk::AppOpenAd>& ad, const adsdk::LoadAdError* error) {
            AdmobManager* manager = self.get();
            if (manager == nullptr) {
                if (ad) ad->destroy();
                return;
            }
            if (error != nullptr) {
                manager->PrintStatus("App open ad failed to load an ad with error : " + error->toString(),
                                     true);
                // The slot is not refilled here; the next ShowAdIfAvailable that finds no ready ad
                // starts another load.
                return;
            }
            if (!ad) return;
            manager->PrintStatus("App open ad loaded with response : " + ad->getResponseInfo().toString());
            // Two loads under way: the later arrival replaces (and releases) the earlier one.
            if (manager->_appOpenAd && manager->_appOpenAd != ad) manager->_appOpenAd->destroy();
            manager->_appOpenAd = ad;
            manager->PrintStatus(std::string("showFirstOpen = ") + boolText(manager->showFirstOpen));
            // Set before the startup show below, because ShowAdIfAvailable compares the clock with
            // it. With a TIMEOUT count of 600, an ad stored at second 1000 can be shown through
            // 1599 and is replaced from 1600 on.
            manager->progress_.expireTime = localSecondsNow(manager->world()) + TIMEOUT.count();
            manager->RegisterEventHandlers(ad);
            if (!manager->showFirstOpen && manager->progress_.canShowAppOpenAtStartup) {
                manager->PrintStatus(std::string("showFirstOpen = ") + boolText(manager->showFirstOpen));
                manager->ShowAdIfAvailable();
                manager->showFirstOpen = true;
            }
        });
}

void AdmobManager::ShowAdIfAvailable() {
    if (progress_.lowRam) return;
    if (!canShowAppOpen) {
        // Skipped once: the foreground event that follows our own full-screen ad.
        canShowAppOpen = true;
        return;
    }
    if (adIsReady(_appOpenAd) && localSecondsNow(world()) < progress_.expireTime) {
        _appOpenAd->show();
        HideBannersForOpenApp();
        return;
    }
    // Nothing is shown by this call; outside the startup window the new ad waits for the next
    // foreground event.
    LoadAppOpenAd();
}

void AdmobManager::DestroyAppOpenAd() {
    if (progress_.lowRam) return;
    if (_appOpenAd) _appOpenAd->destroy();
    _appOpenAd = nullptr;
}

void AdmobManager::OnAppStateChanged(adsdk::AppState state) {
    if (progress_.lowRam) return;
    PrintStatus("App State changed to : " + std::string(adsdk::appStateName(state)));
    if (state == adsdk::AppState::Foreground) ShowAdIfAvailable();
}

void AdmobManager::RegisterEventHandlers(const std::shared_ptr<adsdk::AppOpenAd>& ad) {
    eng::Ref<AdmobManager> self(this);
    ad->onAdFullScreenContentClosed += [self] {
        AdmobManager* manager = self.get();
        if (manager == nullptr) return;
        manager->ShowBannersForOpenApp();
        manager->LoadAppOpenAd();
    };
    ad->onAdFullScreenContentFailed += [self](const adsdk::AdError& error) {
        AdmobManager* manager = self.get();
        if (manager == nullptr) return;
        manager->PrintStatus(
            "App open ad failed to open full screen content with error : " + error.toString(), true);
        manager->ShowBannersForOpenApp();
        manager->LoadAppOpenAd();
    };
    ad->onAdPaid += [](const adsdk::AdValue&) {};
    ad->onAdImpressionRecorded += [] {};
    ad->onAdClicked += [] {};
    ad->onAdFullScreenContentOpened += [] {};
}
