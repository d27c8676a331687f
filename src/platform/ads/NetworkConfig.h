#pragma once

#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace adsdk {

// Where the simulated user is, as the consent SDK sees it.
enum class ConsentGeography : uint8_t { Eea, Other };

// What the simulated user does with the consent form.
enum class ConsentFormOutcome : uint8_t {
    Ask,     // the form stays on the screen until answerConsentForm() (the player or a script)
    Accept,  // answered "consent" as soon as it shows
    Decline, // answered "do not consent" as soon as it shows
    Error,   // the form cannot be loaded
};

// How the simulated ad network behaves. Every outcome is drawn from a generator seeded with
// `seed`, on the main thread when the request is made, so a run is repeatable.
struct NetworkConfig {
    uint32_t seed = 1;
    // Seconds of real time from a load request to its completion, drawn uniformly.
    double minLatency = 0.3;
    double maxLatency = 1.5;
    // Share of load requests that fill, 0..1.
    double fillRate = 1.0;
    // What an unfilled request reports, drawn uniformly among these.
    std::vector<LoadErrorKind> failureKinds{LoadErrorKind::NoFill};
    // Share of shows that fail to open full screen content, 0..1.
    double showFailureRate = 0.0;
    // Whether initialisation completes with a status (false: completion without one).
    bool initWithStatus = true;
    double initLatency = 0.2;
    // What one impression earns, in micros of `currency`.
    int64_t paidValueMicros = 1500;
    std::string currency = "USD";
    // The reward the rewarded formats grant.
    std::string rewardType = "coins";
    double rewardAmount = 10.0;
    // A full-screen ad other than app open sends the app to the background while it is up
    // and back to the foreground when it closes, as the phone platforms do.
    bool fullScreenPausesApp = true;

    ConsentGeography geography = ConsentGeography::Other;
    bool consentUpdateFails = false;
    double consentLatency = 0.2;
    ConsentFormOutcome formOutcome = ConsentFormOutcome::Ask;

    // Applies one "key=value" option; a leading "--" and an "ads." prefix are accepted, so
    // command-line arguments such as --ads.fill=0.5 can be passed as they are. The key
    // "config" reads a file (see loadFile). Returns false (with a reason in `error`) for an
    // unknown key or a bad value, leaving the config as it was.
    bool apply(std::string_view option, std::string* error = nullptr);
    // Applies every item that starts with "--ads." or "ads." (the game's --set ads.fill=0.5)
    // and ignores the others.
    bool applyArguments(const std::vector<std::string>& arguments, std::string* error = nullptr);
    // Reads "key = value" lines; blank lines and lines starting with '#' are skipped. A file
    // may not name another file.
    bool loadFile(const std::filesystem::path& path, std::string* error = nullptr);

private:
    bool applyOption(std::string_view option, std::string* error, bool inFile);
};

} // namespace adsdk
