/*
 * Runs banner ads in numbered slots, where one index picks the view, its loaded flag, its
 * wanted-on-screen flag and its mark for an app open ad. Show_BannerAd records the wish and
 * creates a missing view; the loaded event, which comes later, obeys whatever the wish is by then.
 * The two ForOpenApp methods take showing banners off the screen around an app open ad and bring
 * the same ones back.
 */
#include "ads/AdmobManager.h"

#include <fmt/format.h>

namespace {

// Numbers 0 to 6 are cast as they are; anything else becomes Top, so -1 and 7 both give Top.
adsdk::AdPosition toPosition(int32_t stored) {
    if (stored < 0 || stored > 6) return adsdk::AdPosition::Top;
    return static_cast<adsdk::AdPosition>(stored);
}

} // namespace

// Entry check for the slot methods: false means the caller must not touch the tables. Low memory
// fails without a message, the other cases print one. outOfBoundText is parsed at run time, so it
// must be a valid fmt pattern taking one integer, or formatting throws.
bool AdmobManager::bannerGuards(int index, const char* outOfBoundText) {
    if (progress_.lowRam) return false;
    if (_BannerAdUnit.empty()) {
        PrintStatus("_BannerAdUnit " + std::to_string(index) + " is Null");
        return false;
    }
    if (index < 0 || static_cast<size_t>(index) >= _bannerViews.size()) {
        PrintStatus(fmt::format(fmt::runtime(outOfBoundText), index));
        return false;
    }
    return true;
}

void AdmobManager::LoadAndShow_BannerAd(int index) {
    if (!bannerGuards(index, "Index for _bannerViews {} is Out of Bound")) return;
    const size_t i = static_cast<size_t>(index);
    // A view in the slot blocks a new request even if its load failed; Destroy_BannerAd empties
    // the slot so that the next call can start over.
    if (_bannerViews[i]) {
        PrintStatus("returning Because _bannerViews[index] " + _bannerViews[i]->toString());
        return;
    }
    const std::optional<adsdk::AdSize> size = _BannerAdUnit[i]._AdSize();
    if (!size) {
        // Scene data with a size this build does not know: no view rather than a broken one.
        PrintStatus("_bannerViews " + std::to_string(index) + " has no banner size", true);
        return;
    }
    auto view = adsdk::BannerView::create(_BannerAdId[i], *size, toPosition(_BannerAdUnit[i]._AdPosition));
    // Stored before loadAd so that the loaded handler, which may call Hide_BannerAd, finds the
    // view in its slot.
    _bannerViews[i] = view;

    eng::Ref<AdmobManager> self(this);
    const std::string prefix = "_bannerViews " + std::to_string(index);
    view->onBannerAdLoaded += [self, i] {
        AdmobManager* manager = self.get();
        if (manager == nullptr || i >= manager->_bannerLoaded.size()) return;
        manager->_bannerLoaded[i] = true;
        // The SDK shows a banner as soon as it has loaded; keep one nobody asked for hidden.
        if (!manager->_bannerShowing[i]) manager->Hide_BannerAd(static_cast<int>(i));
    };
    view->onBannerAdLoadFailed += [self, i, prefix](const adsdk::LoadAdError& error) {
        AdmobManager* manager = self.get();
        if (manager == nullptr || i >= manager->_bannerLoaded.size()) return;
        manager->_bannerLoaded[i] = false;
        manager->PrintStatus(prefix + " Banner ad failed to load with error: " + error.getMessage(), true);
    };
    view->onAdPaid += [self, prefix](const adsdk::AdValue& value) {
        if (AdmobManager* manager = self.get()) {
            manager->PrintStatus(
                fmt::format("{} Banner view paid {} {}.", prefix, value.value, value.currencyCode));
        }
    };
    view->onAdImpressionRecorded += [self, prefix] {
        if (AdmobManager* manager = self.get())
            manager->PrintStatus(prefix + " Banner view recorded an impression.");
    };
    view->onAdClicked += [self, prefix] {
        if (AdmobManager* manager = self.get()) manager->PrintStatus(prefix + " Banner ad recorded a click.");
    };
    view->onAdFullScreenContentOpened += [self, prefix] {
        if (AdmobManager* manager = self.get()) {
            manager->PrintStatus(prefix + " Banner view full screen content opened.");
        }
    };
    view->onAdFullScreenContentClosed += [self, prefix] {
        if (AdmobManager* manager = self.get()) {
            manager->PrintStatus(prefix + " Banner view full screen content closed.");
        }
    };
    view->loadAd(adsdk::AdRequest{});
}

void AdmobManager::Show_BannerAd(int index) {
    if (!bannerGuards(index, "_bannerViews {} is Out of bound")) return;
    const size_t i = static_cast<size_t>(index);
    if (_bannerViews[i] && _bannerLoaded[i]) {
        _bannerViews[i]->show();
        _bannerShowing[i] = true;
        return;
    }
    // Shown by its loaded event; a view that is still loading, or failed, is left as it is.
    _bannerShowing[i] = true;
    LoadAndShow_BannerAd(index);
}

void AdmobManager::Hide_BannerAd(int index) {
    if (!bannerGuards(index, "_bannerViews {} is Out of bound")) return;
    const size_t i = static_cast<size_t>(index);
    if (_bannerViews[i]) _bannerViews[i]->hide();
    // Cleared even when the slot has no view or is still loading, which cancels an earlier wish to
    // show it.
    _bannerShowing[i] = false;
}

void AdmobManager::Destroy_BannerAd(int index) {
    if (!bannerGuards(index, "_bannerViews {} is Out of bound")) return;
    const size_t i = static_cast<size_t>(index);
    if (_bannerViews[i]) _bannerViews[i]->destroy();
    _bannerViews[i] = nullptr;
    _bannerLoaded[i] = false;
    _bannerShowing[i] = false;
}

void AdmobManager::HideBannersForOpenApp() {
    for (size_t i = 0; i < _bannerShowing.size(); ++i) {
        if (!_bannerShowing[i]) continue;
        // Hide_BannerAd clears _bannerShowing, so this second mark is what remembers the slot.
        // With slots 0 and 2 showing, both are marked and hidden, and slot 1 stays unmarked and
        // hidden afterwards.
        _bannerShowingForAppOpen[i] = true;
        Hide_BannerAd(static_cast<int>(i));
    }
}

void AdmobManager::ShowBannersForOpenApp() {
    for (size_t i = 0; i < _bannerShowingForAppOpen.size(); ++i) {
        if (!_bannerShowingForAppOpen[i]) continue;
        // Taking the mark off makes a repeated call harmless: a banner hidden again later is not
        // brought back by it.
        _bannerShowingForAppOpen[i] = false;
        Show_BannerAd(static_cast<int>(i));
    }
}
