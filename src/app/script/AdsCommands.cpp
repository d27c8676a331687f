// Commands and queries for the ads on screen: the app going to the background and back,
// closing a full-screen ad, earning a reward, answering the consent form.
#include "app/script/AdsCommands.h"

#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"

namespace script {

namespace {

using Args = std::vector<std::string>;

// Each form needs its exact number of words, so "ads close now" gets the usage line. A well-formed
// command the network turns down fails with its own reason, which tells a script whether the
// wording or the screen was wrong.
CommandResult ads(ScriptRunner&, const Args& args) {
    adsdk::Network& network = adsdk::Network::current();
    if (args.size() == 1 && args[0] == "close")
        return network.closeFullScreenAd() ? CommandResult{} : fail("no full-screen ad is up");
    if (args.size() == 1 && args[0] == "reward")
        return network.earnReward() ? CommandResult{} : fail("there is no reward to earn");
    if (args.size() == 1 && args[0] == "click")
        return network.clickAd() ? CommandResult{} : fail("there is no ad to click");
    // The answer is checked here, so "ads consent maybe" is refused and not taken as a no.
    if (args.size() == 2 && args[0] == "consent" && (args[1] == "yes" || args[1] == "no"))
        return network.answerConsentForm(args[1] == "yes") ? CommandResult{} : fail("no consent form is up");
    return fail("usage: ads close | ads reward | ads click | ads consent yes|no");
}

} // namespace

QueryResult adsQuery(const std::vector<std::string>& words, size_t& consumed) {
    adsdk::Network& network = adsdk::Network::current();
    // Tells the caller where the query ends and its own words begin. Two fits the short forms; a
    // request count takes a third word for the format.
    consumed = 2;
    const std::string what = words.size() > 1 ? words[1] : "";
    adsdk::ScreenModel screen;
    // Filled anew for each query, so the answer reflects the screen at this moment.
    network.screen(screen);
    if (what == "fullscreen")
        return {screen.fullScreenShown ? std::string(adsdk::formatName(screen.fullScreen.format)) : "none",
                ""};
    if (what == "banners") return {std::to_string(screen.banners.size()), ""};
    if (what == "consentform") return {screen.consentFormShown ? "true" : "false", ""};
    // Without a format this falls through to the usage error.
    if (what == "requests" && words.size() > 2) {
        consumed = 3;
        // Relies on the formats being numbered from 0 without gaps up to kAdFormatCount. A name is
        // matched by formatting each value in turn, so no second table of names is needed.
        for (int f = 0; f < adsdk::kAdFormatCount; ++f) {
            const auto format = static_cast<adsdk::AdFormat>(f);
            if (adsdk::formatName(format) == words[2])
                return {std::to_string(network.requests(format).size()), ""};
        }
        return {"", "unknown ad format '" + words[2] + "'"};
    }
    return {"", "usage: ads fullscreen | ads banners | ads consentform | ads requests FORMAT"};
}

void addAdsCommands(ScriptRunner& runner) {
    runner.addCommand("ads", ads);
    // Background and foreground are separate commands, and neither checks that the other came
    // first; a script has to pair them itself.
    runner.addCommand("background", [](ScriptRunner&, const Args& args) {
        if (!args.empty()) return fail("usage: background");
        adsdk::Network::current().enterBackground();
        return CommandResult{};
    });
    runner.addCommand("foreground", [](ScriptRunner&, const Args& args) {
        if (!args.empty()) return fail("usage: foreground");
        adsdk::Network::current().enterForeground();
        return CommandResult{};
    });
}

} // namespace script
