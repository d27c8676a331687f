/*
 * Parses the text options that tune the simulated network. Command-line items go through
 * applyArguments() and apply(), file lines through loadFile(), and both end in applyOption(),
 * which picks a parser by key. The parsers write their result only on success. Changes are made on
 * a copy that replaces the configuration at the end, so a rejected option or a file with one bad
 * line leaves it untouched.
 */
#include "platform/ads/NetworkConfig.h"

#include "platform/engine/FromChars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace adsdk {

namespace {

std::string_view trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can have
    // for non-ASCII text.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool parseDouble(std::string_view text, double& out) {
    text = trim(text);
    if (text.empty()) return false;
    double value = 0.0;
    auto [end, ec] = eng::fromChars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "1.5x" is refused rather than read as 1.5.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A rate as 0..1 or as a percentage ("50%").
bool parseRate(std::string_view text, double& out) {
    text = trim(text);
    bool percent = false;
    if (!text.empty() && text.back() == '%') {
        percent = true;
        text.remove_suffix(1);
    }
    double value = 0.0;
    if (!parseDouble(text, value)) return false;
    // "50%" becomes 0.5 and "0.5%" becomes 0.005, while a bare "50" is refused as above 1.
    if (percent) value /= 100.0;
    if (value < 0.0 || value > 1.0) return false;
    out = value;
    return true;
}

bool parseSeconds(std::string_view text, double& out) {
    double value = 0.0;
    if (!parseDouble(text, value) || value < 0.0) return false;
    out = value;
    return true;
}

bool parseBool(std::string_view text, bool& out) {
    // The words are matched in lower case only, so "True" is refused.
    text = trim(text);
    if (text == "1" || text == "true" || text == "on" || text == "yes") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "off" || text == "no") {
        out = false;
        return true;
    }
    return false;
}

bool parseFailureKinds(std::string_view text, std::vector<LoadErrorKind>& out) {
    std::vector<LoadErrorKind> kinds;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        // Moves on to the text after the comma. A trailing comma leaves nothing to read and is
        // accepted, whereas an empty item between two commas is looked up as a name.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        bool known = false;
        for (LoadErrorKind kind : {LoadErrorKind::NoFill, LoadErrorKind::Network, LoadErrorKind::Internal,
                                   LoadErrorKind::InvalidRequest}) {
            if (item == loadErrorKindName(kind)) {
                // Repeats are kept and act as weights: one kind listed twice and another once are
                // drawn two times in three and one time in three.
                kinds.push_back(kind);
                known = true;
            }
        }
        if (!known) return false;
    }
    if (kinds.empty()) return false;
    out = std::move(kinds);
    return true;
}

// Returns false so that callers can report and leave in one statement. `error` may be null when
// the reason is not wanted.
bool fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

} // namespace

bool NetworkConfig::apply(std::string_view option, std::string* error) {
    return applyOption(option, error, false);
}

bool NetworkConfig::applyOption(std::string_view option, std::string* error, bool inFile) {
    option = trim(option);
    if (option.starts_with("--")) option.remove_prefix(2);
    // "--ads.fill=0.5" loses "--", then "ads.", and is read as key "fill" with value "0.5". Both
    // prefixes are optional.
    if (option.starts_with("ads.")) option.remove_prefix(4);
    // Splits at the first '=', so a value may itself contain one.
    const size_t equals = option.find('=');
    if (equals == std::string_view::npos) return fail(error, "expected key=value: " + std::string(option));
    const std::string_view key = trim(option.substr(0, equals));
    const std::string_view value = trim(option.substr(equals + 1));
    // The branches below may write to `next` before the value is known to be good, because it is
    // dropped when `ok` ends up false.
    NetworkConfig next = *this;
    bool ok = true;

    if (key == "config") {
        // Refusing this inside a file keeps files from including each other in an endless loop.
        if (inFile) return fail(error, "an ads configuration file cannot name another one");
        return loadFile(std::filesystem::path(std::string(value)), error);
    }
    if (key == "seed") {
        uint32_t seedValue = 0;
        // A sign, trailing text or a value beyond 32 bits fails here, so 4294967295 is the largest
        // seed.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seedValue);
        ok = ec == std::errc() && end == value.data() + value.size();
        next.seed = seedValue;
    } else if (key == "latency") {
        // "2" or "0.5-10": a fixed latency or a range.
        const size_t dash = value.find('-');
        if (dash == std::string_view::npos) {
            ok = parseSeconds(value, next.minLatency);
            // A single number sets both ends, which makes the latency fixed.
            next.maxLatency = next.minLatency;
        } else {
            ok = parseSeconds(value.substr(0, dash), next.minLatency) &&
                 parseSeconds(value.substr(dash + 1), next.maxLatency) && next.minLatency <= next.maxLatency;
        }
    } else if (key == "latency.min") {
        // Checked against the maximum in force now. With the default range of 0.3 to 1.5,
        // "latency.min=2" is refused until the maximum has been raised, so the order of options
        // matters.
        ok = parseSeconds(value, next.minLatency) && next.minLatency <= next.maxLatency;
    } else if (key == "latency.max") {
        ok = parseSeconds(value, next.maxLatency) && next.minLatency <= next.maxLatency;
    } else if (key == "fill") {
        ok = parseRate(value, next.fillRate);
    } else if (key == "failures") {
        ok = parseFailureKinds(value, next.failureKinds);
    } else if (key == "show_failure") {
        ok = parseRate(value, next.showFailureRate);
    } else if (key == "init") {
        ok = value == "ok" || value == "nostatus";
        next.initWithStatus = value == "ok";
    } else if (key == "init_latency") {
        ok = parseSeconds(value, next.initLatency);
    } else if (key == "paid_micros") {
        double micros = 0.0;
        ok = parseDouble(value, micros) && micros >= 0.0;
        // The fraction is cut off: "1500.9" gives 1500.
        next.paidValueMicros = static_cast<int64_t>(micros);
    } else if (key == "currency") {
        // Only the form is checked, three capital letters, not whether such a currency exists.
        ok = value.size() == 3 && std::all_of(value.begin(), value.end(), [](char c) {
                 return std::isupper(static_cast<unsigned char>(c)) != 0;
             });
        next.currency = std::string(value);
    } else if (key == "pause_on_fullscreen") {
        ok = parseBool(value, next.fullScreenPausesApp);
    } else if (key == "consent_geography") {
        ok = value == "eea" || value == "other";
        next.geography = value == "eea" ? ConsentGeography::Eea : ConsentGeography::Other;
    } else if (key == "consent_update") {
        ok = value == "ok" || value == "fail";
        next.consentUpdateFails = value == "fail";
    } else if (key == "consent_latency") {
        ok = parseSeconds(value, next.consentLatency);
    } else if (key == "consent_form") {
        if (value == "ask")
            next.formOutcome = ConsentFormOutcome::Ask;
        else if (value == "accept")
            next.formOutcome = ConsentFormOutcome::Accept;
        else if (value == "decline")
            next.formOutcome = ConsentFormOutcome::Decline;
        else if (value == "error")
            next.formOutcome = ConsentFormOutcome::Error;
        else
            ok = false;
    } else {
        return fail(error, "unknown ads option: " + std::string(key));
    }
    if (!ok) return fail(error, "bad value for ads option " + std::string(key) + ": " + std::string(value));
    *this = std::move(next);
    return true;
}

bool NetworkConfig::applyArguments(const std::vector<std::string>& arguments, std::string* error) {
    for (const std::string& argument : arguments) {
        const std::string_view item(argument);
        // The prefix is required here, though apply() does without it, because it tells the ads
        // options from the game's other arguments.
        if (!item.starts_with("--ads.") && !item.starts_with("ads.")) continue;
        // Stops at the first bad item. Those before it have already been applied and stay in
        // force.
        if (!apply(argument, error)) return false;
    }
    return true;
}

bool NetworkConfig::loadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path);
    if (!in) return fail(error, "cannot read ads configuration " + path.string());
    NetworkConfig next = *this;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in the error message matches the
        // line in the file.
        ++number;
        const std::string_view text = trim(line);
        // '#' starts a comment only at the front of a line. After a value it is read as part of
        // that value, so "fill = 0.5 # half" is refused.
        if (text.empty() || text.front() == '#') continue;
        std::string reason;
        if (!next.applyOption(text, &reason, true)) {
            return fail(error, path.string() + ":" + std::to_string(number) + ": " + reason);
        }
    }
    *this = std::move(next);
    return true;
}

} // namespace adsdk
