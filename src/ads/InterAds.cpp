#include "ads/InterAds.h"

#include "ads/QuillAdsCalling.h"

const eng::ClassInfo& InterAds::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<InterAds>("InterAds");
    return info;
}

void InterAds::onEnable() {
    startSequence(ShowAfterDelay());
}

// Deactivating the object ends the wait anyway; disabling only the behaviour must too.
void InterAds::onDisable() {
    stopAllSequences();
}

eng::Sequence InterAds::ShowAfterDelay() {
    co_await eng::wait(kDelaySeconds);
    if (QuillAdsCalling* facade = QuillAdsCalling::Instance.get()) facade->ShowInterstitialAd_Admob();
}
