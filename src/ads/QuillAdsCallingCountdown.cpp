/*
 * Shows a timed overlay and then tries an interstitial or a rewarded ad. Each entry method checks
 * that the manager exists and has an ad unit, then starts the matching Countdown overload as a
 * sequence. Both overloads raise the overlay, count down in one-second steps and lower it before
 * they turn to the ad. They share _LoadingAdStuff and the world's time scale, which beginOverlay
 * sets and endOverlay puts back to 1.
 */
#include "ads/QuillAdsCalling.h"

#include "ads/AdTableAccess.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <fmt/format.h>

// The countdown overlay before a full-screen ad. Its waits are in real time: it runs while
// the game is paused, and it pauses the game itself when asked.

namespace {

// A reference that yields no object is skipped, so a missing part of the overlay does not stop the
// countdown.
void setActiveIfSet(const eng::ObjectRef& ref, bool active) {
    if (eng::SceneObject* object = ref.get()) object->setActive(active);
}

} // namespace

void QuillAdsCalling::ShowInterstitial_Loading(int index, bool showWhenLoaded, bool showbackGround,
                                               bool pauseTimeScale) {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_InterstitialAdUnit.empty()) return;
    startSequence(Countdown(index, showWhenLoaded, showbackGround, pauseTimeScale));
}

void QuillAdsCalling::ShowRewarded_Loading(int index, Action _reward, Action _failed, bool showWhenLoaded,
                                           bool showbackGround, bool pauseTimeScale) {
    AdmobManager* manager = _admobManager.get();
    if (manager == nullptr || manager->_RewardedAdUnit.empty()) return;
    // The callbacks are moved into by-value parameters, which the sequence keeps through its
    // waits.
    startSequence(Countdown(index, std::move(_reward), std::move(_failed), showWhenLoaded, showbackGround,
                            pauseTimeScale));
}

void QuillAdsCalling::beginOverlay(bool showbackGround, bool pauseTimeScale) {
    setActiveIfSet(_LoadingAdStuff.Canvas, true);
    setActiveIfSet(_LoadingAdStuff._Timer_Panel, true);
    setActiveIfSet(_LoadingAdStuff._BackGround, showbackGround);
    // The scale is written either way: without a pause it becomes 1, whatever it was before.
    world().setTimeScale(pauseTimeScale ? 0.0f : 1.0f);
}

void QuillAdsCalling::showRemaining(float remaining) {
    if (ui::TextLabel* display = _LoadingAdStuff._CountdownDisplay.get()) {
        display->text = fmt::format("{:.0f}", remaining);
    }
}

// Leaves the Canvas active; the interstitial countdown hides that itself when it has no ad to
// show.
void QuillAdsCalling::endOverlay() {
    showRemaining(0.0f);
    setActiveIfSet(_LoadingAdStuff._Timer_Panel, false);
    world().setTimeScale(1.0f);
}

// With _CountdownTime 3 the label reads 3, 2 and 1 for a second each, then endOverlay writes 0. A
// time below 1 skips the loop, so the ad is tried without any wait.
eng::Sequence QuillAdsCalling::Countdown(int index, bool showWhenLoaded, bool showbackGround,
                                         bool pauseTimeScale) {
    beginOverlay(showbackGround, pauseTimeScale);
    float remaining = static_cast<float>(_LoadingAdStuff._CountdownTime);
    if (_LoadingAdStuff._CountdownTime >= 1) {
        for (;;) {
            showRemaining(remaining);
            co_await eng::waitRealtime(1.0);
            // Looked up again after every wait, because the manager may have gone while the
            // sequence was suspended.
            AdmobManager* manager = _admobManager.get();
            // The test comes after the wait, so an ad that is already held still leaves the
            // overlay up for a second.
            if (showWhenLoaded && manager != nullptr && adHeldAt(manager->_interstitialAd, index)) {
                remaining = 0.0f;
                break;
            }
            remaining -= 1.0f;
            if (remaining <= 0.0f) break;
        }
    }
    endOverlay();
    AdmobManager* manager = _admobManager.get();
    if (manager != nullptr && adReadyAt(manager->_interstitialAd, index)) {
        manager->ShowInterstitialAd(index);
        manager->canShowAppOpen = false;
    } else {
        setActiveIfSet(_LoadingAdStuff.Canvas, false);
    }
}

eng::Sequence QuillAdsCalling::Countdown(int index, Action _reward, Action _failed, bool showWhenLoaded,
                                         bool showbackGround, bool pauseTimeScale) {
    beginOverlay(showbackGround, pauseTimeScale);
    // The load is requested before the countdown so that it has that time to finish. At most one
    // request starts: the second kind gets its turn only when a rewarded ad is already held.
    if (AdmobManager* manager = _admobManager.get()) {
        if (!adHeldAt(manager->_rewardedAd, index)) {
            manager->RequestAndLoadRewardedAd(index);
        } else if (!adHeldAt(manager->_rewardedIntertitialAd, index)) {
            manager->RequestAndLoadRewarded_InterstitalAd(index);
        }
    }
    float remaining = static_cast<float>(_LoadingAdStuff._CountdownTime);
    if (_LoadingAdStuff._CountdownTime >= 1) {
        for (;;) {
            showRemaining(remaining);
            co_await eng::waitRealtime(1.0);
            AdmobManager* manager = _admobManager.get();
            // Either kind of rewarded ad is enough to end the wait early.
            if (showWhenLoaded && manager != nullptr &&
                (adHeldAt(manager->_rewardedAd, index) || adHeldAt(manager->_rewardedIntertitialAd, index))) {
                remaining = 0.0f;
                break;
            }
            remaining -= 1.0f;
            if (remaining <= 0.0f) break;
        }
    }
    endOverlay();
    // Reached whether or not an ad arrived in time, unlike the interstitial path, which tests for
    // one first.
    ShowRewardedAd(index, std::move(_reward), std::move(_failed));
}
