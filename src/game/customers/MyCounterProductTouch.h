#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

namespace audio {
class AudioSource;
}

// Sits on every copy of an item that a customer laid on the counter. A tap scans the copy:
// its kind's price goes onto the register's running total and into "TotalCash", the copy
// moves into the bag with a beep, leaves every list and goes. When nothing of the sale is
// left unscanned, the customers at the counter hold out their cash.
class MyCounterProductTouch : public eng::Cloneable<MyCounterProductTouch, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr double kBeepDelay = 0.2;       // from the tap to the beep
    static constexpr double kIntoBagSeconds = 1.2;  // from the beep until the copy is inert
    static constexpr float kDestroyDelay = 1.4f;    // from inert until the copy is gone
    static constexpr double kPayPauseSeconds = 1.2; // the pay pose plays this long, then holds

    eng::Ref<audio::AudioSource> Scanner;
    audio::AudioClipPtr Beep;

    void update() override;

    // The scan. A copy is scanned once: a second tap while it slides into the bag adds nothing.
    void PerformFunction();
    eng::Sequence Anim_stop();
    void CheckIfAllProductsRemoved();
    eng::Sequence Customer_cash_pause();

    bool scanned() const { return scan_.scanned; }

private:
    void takeOutOfLists();

    // A copy of a template is a fresh, unscanned copy.
    struct Scan {
        bool scanned = false;
    };
    eng::RunState<Scan> scan_;
};
