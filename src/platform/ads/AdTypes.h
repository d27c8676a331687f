#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Value types of the mobile ads SDK: formats, sizes, positions, requests, errors, paid values,
// rewards and response information.
namespace adsdk {

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 5;

std::string_view formatName(AdFormat format);
// The network's published test unit of each format: always accepted, never billed.
std::string_view testAdUnitId(AdFormat format);

// Where a banner sits on the screen; the values are the ones scene data stores.
enum class AdPosition : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

enum class Orientation : uint8_t { Current, Portrait, Landscape };

struct AdSize {
    enum class Type : uint8_t { Standard, AnchoredAdaptive };
    // Passed as the width of an adaptive size: as wide as the screen.
    static constexpr int kFullWidth = -1;

    int width = 0;
    int height = 0;
    Type type = Type::Standard;
    Orientation orientation = Orientation::Current;

    static AdSize banner() { return {320, 50}; }
    static AdSize mediumRectangle() { return {300, 250}; }
    static AdSize iabBanner() { return {468, 60}; }
    static AdSize leaderboard() { return {728, 90}; }
    // An anchored adaptive banner for the orientation the screen has now; its height (and a
    // full width) is worked out when the banner view is created.
    static AdSize currentOrientationAnchoredAdaptive(int width);

    std::string toString() const;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// An ad request; the game sends empty ones.
struct AdRequest {
    std::vector<std::string> keywords;
};

// Why a load failed; the configuration picks among these.
enum class LoadErrorKind : uint8_t { NoFill, Network, Internal, InvalidRequest };
std::string_view loadErrorKindName(LoadErrorKind kind);

// An error of a load or of a show.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;

    const std::string& getMessage() const { return message; }
    // "Code: 3, Message: No fill., Domain: ..." — the text form handlers print.
    std::string toString() const;
};
using LoadAdError = AdError;

AdError makeLoadError(LoadErrorKind kind);

// What an impression earned.
struct AdValue {
    enum class Precision : uint8_t { Unknown, Estimated, PublisherProvided, Precise };
    int64_t value = 0; // micros of the currency
    std::string currencyCode;
    Precision precision = Precision::Estimated;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// Which ad source filled a request.
struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;
    std::string toString() const;
};

struct AdapterStatus {
    enum class State : uint8_t { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
    int latencyMillis = 0;
};

// Handed to the initialisation completion; a completion without one means it failed.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

enum class TagForChildDirectedTreatment : int8_t { Unspecified = -1, False = 0, True = 1 };
enum class TagForUnderAgeOfConsent : int8_t { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
    bool sameAppKeyEnabled = false;
    std::vector<std::string> testDeviceIds;
};

enum class AppState : int32_t { Background = 0, Foreground = 1 };
std::string_view appStateName(AppState state);

} // namespace adsdk
