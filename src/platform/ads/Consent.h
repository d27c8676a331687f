#pragma once

#include <functional>
#include <string>
#include <vector>

// The user-consent SDK: the consent status stored on the device, the consent information
// update and the consent form.
namespace adsdk {

enum class ConsentStatus : int {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};

enum class DebugGeography : int { Disabled = 0, Eea = 1, NotEea = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

class ConsentInformation {
public:
    using UpdateCallback = std::function<void(const FormError* error)>;

    // The status stored on the device; it survives restarts.
    static ConsentStatus consentStatus();
    // Obtained or not required.
    static bool canRequestAds();
    // Asks whether consent is needed where the user is; `done` gets no error on success.
    static void update(const ConsentRequestParameters& parameters, UpdateCallback done);
    // Forgets the stored status (the next update starts from unknown).
    static void reset();
};

class ConsentForm {
public:
    using Callback = std::function<void(const FormError* error)>;
    // Shows the consent form when the status is "required" and calls `done` once the user has
    // answered; otherwise calls `done` without showing anything.
    static void loadAndShowConsentFormIfRequired(Callback done);
};

// Settings-store keys the consent SDK keeps its state under.
inline constexpr const char* kConsentStatusKey = "adsdk.consent.status";
inline constexpr const char* kConsentPersonalisedKey = "adsdk.consent.personalised";

} // namespace adsdk
