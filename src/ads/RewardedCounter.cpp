/*
 * Keeps a running count of watched ads towards _TotalCount. onEnable loads the stored count into
 * _WatchCount and fills both labels; Rewarded raises it, saves it and then either plays the
 * progress sound or announces the goal through _OnRewarded. Rewarded works from the number in
 * memory, so onEnable has to run first, or the stored count would be overwritten by one that
 * started at zero.
 */
#include "ads/RewardedCounter.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/settings/SettingsStore.h"

const eng::ClassInfo& RewardedCounter::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<RewardedCounter>("RewardedCounter")
                                           .operation<&RewardedCounter::ShowRewarded>("ShowRewarded")
                                           .operation<&RewardedCounter::Rewarded>("Rewarded")
                                           .operation<&RewardedCounter::Destroyit>("Destroyit")
                                           .field<&RewardedCounter::_WatchedCountText>("_WatchedCountText")
                                           .field<&RewardedCounter::_TotalCountText>("_TotalCountText")
                                           .field<&RewardedCounter::_OnRewarded>("_OnRewarded")
                                           .field<&RewardedCounter::_aS>("_aS");
    return info;
}

// With _TotalCount left at 0 even a fresh count meets the goal, so the object hides at once.
void RewardedCounter::onEnable() {
    // A source assigned beforehand wins; otherwise the one on the same object is used.
    if (!_aS) _aS = eng::Ref<audio::AudioSource>(object().getComponent<audio::AudioSource>());
    _WatchCount = settings::store().getInt(countKey, 0);
    if (ui::TextLabel* watched = _WatchedCountText.get()) watched->text = std::to_string(_WatchCount);
    if (ui::TextLabel* total = _TotalCountText.get()) total->text = std::to_string(_TotalCount);
    // The goal was reached on an earlier visit.
    if (_WatchCount >= _TotalCount) object().setActive(false);
}

void RewardedCounter::Rewarded() {
    ++_WatchCount;
    settings::SettingsStore& store = settings::store();
    store.setInt(countKey, _WatchCount);
    // Flushed before the sound and the event, so the count is handed to the store before any
    // listener runs.
    store.flush();
    if (ui::TextLabel* watched = _WatchedCountText.get()) watched->text = std::to_string(_WatchCount);

    audio::AudioSource* source = _aS.get();
    // With _TotalCount 3, the first two calls end in this branch and the third goes on to the
    // reward. Calls past the goal go on to it as well.
    if (_WatchCount < _TotalCount) {
        if (source != nullptr) {
            if (_CounterSound) source->playOneShot(_CounterSound, 1.0f);
        } else {
            // The missing source prints as nothing between the two words.
            eng::Log::write("AudioSource  is Empty");
        }
        return;
    }
    // The sound is optional; the event is raised without it.
    if (source != nullptr && _RewardSound) source->playOneShot(_RewardSound, 1.0f);
    _OnRewarded.invoke();
}

void RewardedCounter::Destroyit() {
    object().setActive(false);
}

// Which ad this should start is not settled; it does nothing.
void RewardedCounter::ShowRewarded() {}
