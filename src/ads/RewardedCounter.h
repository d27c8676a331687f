#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <string>

// Counts rewarded views towards a goal; the count is kept in the settings store under the
// scene's key, so several counters can live side by side. Once the goal is reached the
// counter hides itself whenever it becomes active.
class RewardedCounter : public eng::Cloneable<RewardedCounter, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::string countKey;
    eng::Ref<ui::TextLabel> _WatchedCountText;
    eng::Ref<ui::TextLabel> _TotalCountText;
    int32_t _TotalCount = 0;
    audio::AudioClipPtr _RewardSound;
    audio::AudioClipPtr _CounterSound;
    ui::Event<> _OnRewarded;
    eng::Ref<audio::AudioSource> _aS;

    void onEnable() override;

    void ShowRewarded();
    void Rewarded();
    void Destroyit();

    int32_t watchCount() const { return _WatchCount; }

private:
    int32_t _WatchCount = 0;
};
