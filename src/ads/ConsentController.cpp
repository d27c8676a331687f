/*
 * Runs the consent flow as a chain of two asynchronous SDK steps, the information update and then
 * the form. An error in either step, or a status that already permits ads, ends in the completion;
 * an error-free form step ends in Showform instead.
 */
#include "ads/ConsentController.h"

#include "platform/ads/Consent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

std::function<void()> ConsentController::Showform;

const eng::ClassInfo& ConsentController::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<ConsentController>("ConsentController");
    return info;
}

bool consentLetsAdsBeRequested(int consentStatus) {
    return consentStatus == 3 || consentStatus == 1;
}

// The callbacks copy onComplete, since the caller's reference may be gone when the SDK answers.
void ConsentController::GatherConsent(const Completion& onComplete) {
    eng::Log::write("Gathering consent.");
    adsdk::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography = adsdk::DebugGeography::Disabled;

    // The SDK answers in a later frame: nothing of a controller that is gone by then is touched.
    eng::Ref<ConsentController> self(this);
    adsdk::ConsentInformation::update(parameters, [self, onComplete](const adsdk::FormError* updateError) {
        if (!self) return;
        if (updateError != nullptr) {
            if (onComplete) onComplete(updateError->message);
            return;
        }
        eng::Log::write("Consent information updated.");
        if (consentLetsAdsBeRequested(static_cast<int>(adsdk::ConsentInformation::consentStatus()))) {
            if (onComplete) onComplete(std::nullopt);
            return;
        }
        adsdk::ConsentForm::loadAndShowConsentFormIfRequired(
            [self, onComplete](const adsdk::FormError* formError) {
                if (!self) return;
                if (formError != nullptr) {
                    if (onComplete) onComplete(formError->message);
                    return;
                }
                // The status is not read again here: this call says that the form step ended
                // without error, not that consent was given.
                if (Showform) Showform();
            });
    });
}
