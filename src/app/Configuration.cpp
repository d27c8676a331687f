/*
 * Routes --set entries to the subsystem that owns each key, and writes their help lines. Keys that
 * start with "ads." are only validated, on a temporary NetworkConfig; the others are looked up in
 * the knownSettings table, whose apply functions change the web addresses at once. settingsHelp
 * reads the same table, so a new row is both accepted and listed.
 */
#include "app/Configuration.h"

#include "frontend/WebAddresses.h"
#include "platform/ads/NetworkConfig.h"

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace app {

namespace {

// The views in the table point at string literals, so they stay valid as long as it does. apply
// returns false to refuse a value.
struct Setting {
    std::string_view key;
    std::string_view help;
    std::function<bool(std::string_view)> apply;
};

const std::vector<Setting>& knownSettings() {
    static const std::vector<Setting> settings = {
        {"privacy_url", "the privacy-policy page the menu opens (http or https)",
         [](std::string_view v) { return frontend::webAddresses().setPrivacyPolicy(v); }},
        {"rating_url", "the rating page the menu opens (http or https; empty opens nothing)",
         [](std::string_view v) { return frontend::webAddresses().setRatingPage(v); }},
    };
    return settings;
}

} // namespace

// Stops at the first error, and entries before it stay applied. An empty string means success.
std::string applySettings(const std::vector<std::string>& settings) {
    for (const std::string& entry : settings) {
        if (entry.rfind("ads.", 0) == 0) {
            // The simulated ad network's own settings: checked here, applied when the game starts.
            adsdk::NetworkConfig config;
            std::string error;
            if (!config.applyArguments({entry}, &error)) return fmt::format("--set {}: {}", entry, error);
            continue;
        }
        // Each entry must contain '=', which parseOptions checks. The split is at the first one,
        // so rating_url=a=b gives the value a=b.
        const size_t equals = entry.find('=');
        const std::string_view key(entry.data(), equals);
        const std::string_view value = std::string_view(entry).substr(equals + 1);
        bool known = false;
        for (const Setting& setting : knownSettings()) {
            if (setting.key != key) continue;
            known = true;
            if (!setting.apply(value))
                return "--set " + std::string(key) + ": '" + std::string(value) + "' is not acceptable";
        }
        if (!known) return "--set: unknown setting '" + std::string(key) + "' (see --help)";
    }
    return "";
}

std::string settingsHelp() {
    std::string text;
    for (const Setting& setting : knownSettings()) {
        text += "    " + std::string(setting.key) + "  " + std::string(setting.help) + "\n";
    }
    // The ads keys have no row in the table, so their line is added by hand.
    text += "    ads.KEY            a setting of the simulated ad network (see docs/ads.md)\n";
    return text;
}

} // namespace app
