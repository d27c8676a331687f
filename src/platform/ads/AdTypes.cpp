/*
 * Turns the SDK's enums and small value types into text, and builds the adaptive banner size and
 * the load errors. The switches have no default case and return a fallback after the last one, so
 * a number cast from outside an enum still gives a defined result.
 */
#include "platform/ads/AdTypes.h"

#include <fmt/format.h>

namespace adsdk {

// The returned view points at a string literal, so a caller may keep it for as long as the program
// runs.
std::string_view formatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::RewardedInterstitial:
        return "rewarded_interstitial";
    case AdFormat::AppOpen:
        return "app_open";
    }
    return "unknown";
}

std::string_view testAdUnitId(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "sim-test-unit/banner";
    case AdFormat::Interstitial:
        return "sim-test-unit/interstitial";
    case AdFormat::Rewarded:
        return "sim-test-unit/rewarded";
    case AdFormat::RewardedInterstitial:
        return "sim-test-unit/rewarded_interstitial";
    case AdFormat::AppOpen:
        return "sim-test-unit/app_open";
    }
    return "";
}

// A width of kFullWidth passes through as it is, so such a size prints as AnchoredAdaptive(-1x0)
// until it is resolved.
AdSize AdSize::currentOrientationAnchoredAdaptive(int width) {
    AdSize size;
    size.width = width;
    size.height = 0;
    size.type = Type::AnchoredAdaptive;
    size.orientation = Orientation::Current;
    return size;
}

// The prefix keeps apart two sizes with equal numbers but different types, which operator== also
// treats as different.
std::string AdSize::toString() const {
    if (type == Type::AnchoredAdaptive) return fmt::format("AnchoredAdaptive({}x{})", width, height);
    return fmt::format("{}x{}", width, height);
}

std::string_view loadErrorKindName(LoadErrorKind kind) {
    switch (kind) {
    case LoadErrorKind::NoFill:
        return "nofill";
    case LoadErrorKind::Network:
        return "network";
    case LoadErrorKind::Internal:
        return "internal";
    case LoadErrorKind::InvalidRequest:
        return "invalid";
    }
    return "unknown";
}

// The codes do not follow the order of LoadErrorKind: NoFill is 0 in the enum but gives code 3, so
// a kind must not be cast to a code.
AdError makeLoadError(LoadErrorKind kind) {
    static constexpr std::string_view kDomain = "com.supermarket.simads";
    switch (kind) {
    case LoadErrorKind::Internal:
        return {0, std::string(kDomain), "Internal error."};
    case LoadErrorKind::InvalidRequest:
        return {1, std::string(kDomain), "Invalid request: unknown ad unit."};
    case LoadErrorKind::Network:
        return {2, std::string(kDomain), "Network error."};
    case LoadErrorKind::NoFill:
        return {3, std::string(kDomain), "No fill."};
    }
    // A kind outside the enum is reported as an internal error.
    return {0, std::string(kDomain), "Internal error."};
}

std::string AdError::toString() const {
    return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, domain);
}

std::string ResponseInfo::toString() const {
    // Doubled braces are the fmt escape for a single literal one.
    return fmt::format("{{ ResponseId: {}, Adapter: {} }}", responseId, adapterClassName);
}

std::string_view appStateName(AppState state) {
    // A value other than Background reads as Foreground.
    return state == AppState::Background ? "Background" : "Foreground";
}

} // namespace adsdk
