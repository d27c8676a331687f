#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Sequence.h"

// Asks for an interstitial a moment (2.3 s of game time) after its object becomes active;
// hidden again before that, it asks for nothing.
class InterAds : public eng::Cloneable<InterAds, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr double kDelaySeconds = 2.3;

    void onEnable() override;
    void onDisable() override;

private:
    eng::Sequence ShowAfterDelay();
};
