#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

#include <functional>
#include <optional>
#include <string>

// Gathers the user's consent through the consent SDK before ads are requested: updates the
// consent information and, where consent is needed and not given yet, shows the consent form.
class ConsentController : public eng::Cloneable<ConsentController, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    // Receives the error's message, or nothing when consent lets ads be requested.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    // Called once the consent form has been answered (the completion is not called then).
    static std::function<void()> Showform;

    void GatherConsent(const Completion& onComplete);
};

// Consent lets ads be requested when it was obtained or is not required (statuses 3 and 1).
bool consentLetsAdsBeRequested(int consentStatus);
