/*
 * Loads and shows interstitial, rewarded and rewarded interstitial ads, each kind with its own
 * table of one ad per index. A request empties the slot and loads asynchronously; a show call uses
 * a ready ad or else starts a request, and the caller has to ask again once that ad has arrived.
 * When a shown ad closes or fails to open, its handler requests the next one for the same index.
 * Callbacks hold a Ref to the manager and give up if it is gone. The kinds differ mainly in how a
 * missing ad is reported to the caller.
 */
#include "ads/AdmobManager.h"

#include <fmt/format.h>

namespace {

// For a table of 3, indexes 0 to 2 pass while -1 and 3 fail; an empty table accepts no index.
bool inTable(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// A load that arrives while the entry holds another ad (two requests were under way) replaces
// it; the replaced ad is released so that it raises nothing more.
template <class Ad> void storeLoaded(std::shared_ptr<Ad>& entry, std::shared_ptr<Ad> ad) {
    // The comparison keeps an ad that is delivered twice from being destroyed just before it is
    // stored.
    if (entry && entry != ad) entry->destroy();
    entry = std::move(ad);
}

// Destroys explicitly, since dropping this pointer alone would not end an ad that another
// shared_ptr still holds. An empty entry is left empty.
template <class Ad> void clearEntry(std::shared_ptr<Ad>& entry) {
    if (entry) entry->destroy();
    entry = nullptr;
}

} // namespace

// --- interstitial ---------------------------------------------------------------------------

void AdmobManager::RequestAndLoadInterstitialAd(int index) {
    if (progress_.lowRam || _InterstitialAdUnit.empty()) return;
    if (!inTable(index, InterstitialAdId.size())) {
        PrintStatus("_interstitialAd " + std::to_string(index) + " is Out of bound");
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // The old ad goes at once, before the outcome of the new load is known. Requesting a slot that
    // holds a ready ad therefore gives that ad up, and a failed load leaves the slot empty.
    clearEntry(_interstitialAd[i]);

    eng::Ref<AdmobManager> self(this);
    adsdk::InterstitialAd::load(
        InterstitialAdId[i], adsdk::AdRequest{},
        [self, index, i](std::shared_ptr<adsdk::InterstitialAd> ad, const adsdk::LoadAdError* error) {
            AdmobManager* manager = self.get();
            // The index is tested again because the answer comes later and the table is read from
            // the manager as it is then. An ad that has no slot to go to is destroyed here.
            if (manager == nullptr || i >= manager->_interstitialAd.size()) {
                if (ad) ad->destroy();
                return;
            }
            if (error != nullptr) {
                manager->PrintStatus("Interstitial ad " + std::to_string(index) +
                                         " failed to load an ad with error : " + error->toString(),
                                     true);
                // A failed load is not retried from here; the next ShowInterstitialAd on this
                // index finds nothing ready and requests again.
                return;
            }
            if (!ad) {
                manager->PrintStatus("Unexpected error: Interstitial ad  " + std::to_string(index) +
                                         " load event fired with null ad and null error.",
                                     true);
                return;
            }
            ad->onAdFullScreenContentClosed += [self, index] {
                AdmobManager* live = self.get();
                if (live == nullptr) return;
                // This request also destroys the ad that has just closed, as it is still in the
                // slot. Going by index rather than by i repeats the bounds check.
                live->RequestAndLoadInterstitialAd(index);
                live->PrintStatus("Interstitial ad " + std::to_string(index) +
                                  " full screen content closed. ");
            };
            ad->onAdFullScreenContentFailed += [self, index](const adsdk::AdError& showError) {
                AdmobManager* live = self.get();
                if (live == nullptr) return;
                live->RequestAndLoadInterstitialAd(index);
                live->PrintStatus(
                    "Interstitial ad " + std::to_string(index) +
                        " failed to open full screen content with error : " + showError.toString(),
                    true);
            };
            // Comes last for two reasons: the move empties ad, so no handler could be attached
            // afterwards, and an ad that can be found in the table already has the handlers that
            // reload it.
            storeLoaded(manager->_interstitialAd[i], std::move(ad));
        });
}

// Gives the caller no result: when the ad is not ready, the call prints a status and starts a
// load, and the ad is not shown on arrival.
void AdmobManager::ShowInterstitialAd(int index) {
    if (progress_.lowRam || _InterstitialAdUnit.empty()) return;
    if (!inTable(index, InterstitialAdId.size())) {
        PrintStatus("Interstitial Ad " + std::to_string(index) + " is Out of bound");
        return;
    }
    const size_t i = static_cast<size_t>(index);
    if (adIsReady(_interstitialAd[i])) {
        _interstitialAd[i]->show();
        return;
    }
    // Each call that finds no ready ad starts its own load. Two calls in quick succession can put
    // two requests under way, and storeLoaded then keeps the later arrival.
    RequestAndLoadInterstitialAd(index);
    PrintStatus("Interstitial ad " + std::to_string(index) + " is not ready yet.");
}

void AdmobManager::DestroyInterstitialAd(int index) {
    if (progress_.lowRam || _InterstitialAdUnit.empty() || !inTable(index, _interstitialAd.size())) return;
    clearEntry(_interstitialAd[static_cast<size_t>(index)]);
}

// --- rewarded -------------------------------------------------------------------------------

void AdmobManager::RequestAndLoadRewardedAd(int index) {
    if (progress_.lowRam || _RewardedAdUnit.empty()) return;
    if (!inTable(index, RewardedAdId.size())) {
        PrintStatus("Rewarded Ad " + std::to_string(index) + " is Out of bound");
        return;
    }
    const size_t i = static_cast<size_t>(index);
    clearEntry(_rewardedAd[i]);

    eng::Ref<AdmobManager> self(this);
    adsdk::RewardedAd::load(
        RewardedAdId[i], adsdk::AdRequest{},
        [self, index, i](std::shared_ptr<adsdk::RewardedAd> ad, const adsdk::LoadAdError* error) {
            AdmobManager* manager = self.get();
            if (manager == nullptr || i >= manager->_rewardedAd.size()) {
                if (ad) ad->destroy();
                return;
            }
            if (error != nullptr) {
                manager->PrintStatus("Rewarded ad failed to load an ad with error : " + error->toString(),
                                     true);
                return;
            }
            // An answer with neither ad nor error is dropped without a message, unlike for
            // interstitials, and the slot stays as it was.
            if (!ad) return;
            ad->onAdPaid += [self](const adsdk::AdValue& value) {
                if (AdmobManager* live = self.get()) {
                    live->PrintStatus(
                        fmt::format("Rewarded ad paid {} {}.", value.value, value.currencyCode));
                }
            };
            ad->onAdFullScreenContentOpened += [] {};
            ad->onAdFullScreenContentClosed += [self, index] {
                if (AdmobManager* live = self.get()) live->RequestAndLoadRewardedAd(index);
            };
            ad->onAdFullScreenContentFailed += [self, index](const adsdk::AdError& showError) {
                AdmobManager* live = self.get();
                if (live == nullptr) return;
                live->RequestAndLoadRewardedAd(index);
                live->PrintStatus("Rewarded ad failed to open full screen content with error : " +
                                      showError.toString(),
                                  true);
            };
            storeLoaded(manager->_rewardedAd[i], std::move(ad));
        });
}

// _reward runs from the ad's reward callback, not from its closing. _failed runs within this call,
// for an index outside the table or an ad that is not ready, which is why a reference is enough
// for it. With low memory or no rewarded units, neither is called. An ad that fails to open after
// show() reloads the slot but does not reach _failed.
void AdmobManager::ShowRewardedAd(int index, Action _reward, const Action& _failed) {
    if (progress_.lowRam || _RewardedAdUnit.empty()) return;
    if (!inTable(index, _rewardedAd.size())) {
        if (_failed) _failed();
        return;
    }
    const size_t i = static_cast<size_t>(index);
    if (adIsReady(_rewardedAd[i])) {
        eng::Ref<AdmobManager> self(this);
        // _reward is moved into the callback because the ad grants the reward after this method
        // has returned. If the manager is gone by then, the reward is not passed on.
        _rewardedAd[i]->show([self, _reward = std::move(_reward)](const adsdk::Reward&) {
            if (self && _reward) _reward();
        });
        return;
    }
    if (_failed) _failed();
    RequestAndLoadRewardedAd(index);
}

// Leaves the slot empty without reloading; the next request or show call on this index fills it
// again.
void AdmobManager::DestroyRewardedlAd(int index) {
    if (progress_.lowRam || _RewardedAdUnit.empty() || !inTable(index, _rewardedAd.size())) return;
    clearEntry(_rewardedAd[static_cast<size_t>(index)]);
}

// --- rewarded interstitial ------------------------------------------------------------------

void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
    if (progress_.lowRam || _RewardedInterstitalAdUnit.empty()) return;
    // An index outside the table is ignored without a message here, so ShowRewarded_InterstitalAd
    // may pass one on after reporting the failure to its own caller.
    if (!inTable(index, RewardedInterstitialAdId.size())) return;
    const size_t i = static_cast<size_t>(index);
    clearEntry(_rewardedIntertitialAd[i]);

    eng::Ref<AdmobManager> self(this);
    adsdk::RewardedInterstitialAd::load(
        RewardedInterstitialAdId[i], adsdk::AdRequest{},
        [self, index, i](std::shared_ptr<adsdk::RewardedInterstitialAd> ad, const adsdk::LoadAdError* error) {
            AdmobManager* manager = self.get();
            if (manager == nullptr || i >= manager->_rewardedIntertitialAd.size()) {
                if (ad) ad->destroy();
                return;
            }
            if (error != nullptr) {
                manager->PrintStatus(
                    "RewardedInterstital ad failed to load with error: " + error->getMessage(), true);
                return;
            }
            if (!ad) return;
            ad->onAdPaid += [self](const adsdk::AdValue& value) {
                if (AdmobManager* live = self.get()) {
                    live->PrintStatus(
                        fmt::format("Rewarded interstitial ad paid {} {}.", value.value, value.currencyCode));
                }
            };
            ad->onAdFullScreenContentClosed += [self, index] {
                if (AdmobManager* live = self.get()) live->RequestAndLoadRewarded_InterstitalAd(index);
            };
            ad->onAdFullScreenContentFailed += [self, index](const adsdk::AdError& showError) {
                AdmobManager* live = self.get();
                if (live == nullptr) return;
                live->RequestAndLoadRewarded_InterstitalAd(index);
                live->PrintStatus(
                    "Rewarded interstitial ad failed to open full screen content with error : " +
                        showError.toString(),
                    true);
            };
            storeLoaded(manager->_rewardedIntertitialAd[i], std::move(ad));
        });
}

// This form has no failure callback: when no ad is ready it starts a load and returns, and _reward
// is dropped.
void AdmobManager::ShowRewarded_InterstitalAd(int index, Action _reward) {
    if (progress_.lowRam || index < 0 || _RewardedInterstitalAdUnit.empty() ||
        !inTable(index, _rewardedIntertitialAd.size())) {
        return;
    }
    const size_t i = static_cast<size_t>(index);
    if (!adIsReady(_rewardedIntertitialAd[i])) {
        RequestAndLoadRewarded_InterstitalAd(index);
        return;
    }
    eng::Ref<AdmobManager> self(this);
    _rewardedIntertitialAd[i]->show([self, _reward = std::move(_reward)](const adsdk::Reward& reward) {
        AdmobManager* live = self.get();
        if (live == nullptr) return;
        if (_reward) _reward();
        live->PrintStatus(fmt::format("RewardedInterstital ad granted a reward: {}", reward.amount));
    });
}

void AdmobManager::ShowRewarded_InterstitalAd(int index, Action _reward, const Action& _failed) {
    if (progress_.lowRam || _RewardedInterstitalAdUnit.empty()) return;
    // The bounds test must come first, as it keeps the table from being read with a bad index.
    // With 2 slots, index 5 stops at inTable, calls _failed, and the request below then returns at
    // its own bounds check.
    if (inTable(index, _rewardedIntertitialAd.size()) &&
        adIsReady(_rewardedIntertitialAd[static_cast<size_t>(index)])) {
        eng::Ref<AdmobManager> self(this);
        _rewardedIntertitialAd[static_cast<size_t>(index)]->show(
            [self, _reward = std::move(_reward)](const adsdk::Reward&) {
                if (self && _reward) _reward();
            });
        return;
    }
    // Both a bad index and an ad that is not ready end up here, so the caller can fall back to
    // something else during the same call.
    if (_failed) _failed();
    RequestAndLoadRewarded_InterstitalAd(index);
}

void AdmobManager::DestroyRewarded_InterstitalAd(int index) {
    if (progress_.lowRam || _RewardedInterstitalAdUnit.empty() ||
        !inTable(index, _rewardedIntertitialAd.size()))
        return;
    clearEntry(_rewardedIntertitialAd[static_cast<size_t>(index)]);
}
