/*
 * Keeps the consent status in the settings store and decides from it whether ads may be requested.
 * The order of use is update(), which writes Required or NotRequired, then the form, which is
 * shown for Required alone, then canRequestAds(). No copy of the status is cached, so each step
 * sees what the one before it stored.
 */
#include "platform/ads/Consent.h"

#include "platform/ads/NetworkCore.h"
#include "platform/settings/SettingsStore.h"

namespace adsdk {

namespace {

ConsentStatus storedStatus() {
    const int32_t value = settings::store().getInt(kConsentStatusKey, 0);
    // A stored number that names no status counts as Unknown, for which canRequestAds() is false.
    if (value < 0 || value > 3) return ConsentStatus::Unknown;
    return static_cast<ConsentStatus>(value);
}

void storeStatus(ConsentStatus status) {
    settings::SettingsStore& store = settings::store();
    store.setInt(kConsentStatusKey, static_cast<int32_t>(status));
    store.flush();
}

} // namespace

ConsentStatus ConsentInformation::consentStatus() {
    return storedStatus();
}

bool ConsentInformation::canRequestAds() {
    const ConsentStatus status = storedStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void ConsentInformation::update(const ConsentRequestParameters& parameters, UpdateCallback done) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    bool fails = false;
    bool eea = false;
    double latency = 0.0;
    {
        // The settings are copied under the core's mutex, which is released before post() is
        // called.
        std::lock_guard lock(core->mutex_);
        fails = core->config_.consentUpdateFails;
        eea = core->config_.geography == ConsentGeography::Eea;
        latency = core->config_.consentLatency;
    }
    // A debug geography overrides the configured one; Disabled leaves it as it is.
    switch (parameters.consentDebugSettings.debugGeography) {
    case DebugGeography::Eea:
        eea = true;
        break;
    case DebugGeography::NotEea:
        eea = false;
        break;
    case DebugGeography::Disabled:
        break;
    }
    core->post(latency, {}, [fails, eea, done = std::move(done)] {
        if (fails) {
            // The error is a local, so the pointer is valid only during the callback. The stored
            // status stays as it was, and an earlier Obtained still allows ads.
            const FormError error{2, "Error making the consent request: the network is unreachable."};
            if (done) done(&error);
            return;
        }
        // A choice made before still counts where consent is needed.
        const ConsentStatus before = storedStatus();
        // Where no consent is needed, even a stored Obtained is overwritten with NotRequired.
        if (!eea) {
            storeStatus(ConsentStatus::NotRequired);
        } else if (before != ConsentStatus::Obtained) {
            storeStatus(ConsentStatus::Required);
        }
        if (done) done(nullptr);
    });
}

void ConsentInformation::reset() {
    settings::SettingsStore& store = settings::store();
    store.setInt(kConsentStatusKey, static_cast<int32_t>(ConsentStatus::Unknown));
    store.flush();
}

void ConsentForm::loadAndShowConsentFormIfRequired(Callback done) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    if (storedStatus() != ConsentStatus::Required) {
        // Handed to the core with no delay, and without an error, since needing no form counts as
        // success.
        core->post(0.0, {}, [done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    core->showConsentForm(std::move(done));
}

} // namespace adsdk
