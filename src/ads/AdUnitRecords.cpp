/*
 * Turns stored ad unit settings into what the SDK takes: a banner size and a clean identifier.
 */
#include "ads/AdUnitRecords.h"

#include <cctype>

std::optional<adsdk::AdSize> _bannerAd::_AdSize() {
    switch (adSize) {
    case BannerAdSize::Banner:
        _adsize = adsdk::AdSize::banner();
        break;
    case BannerAdSize::MediumRectangle:
        _adsize = adsdk::AdSize::mediumRectangle();
        break;
    case BannerAdSize::IABBanner:
        _adsize = adsdk::AdSize::iabBanner();
        break;
    case BannerAdSize::Leaderboard:
        _adsize = adsdk::AdSize::leaderboard();
        break;
    case BannerAdSize::adaptiveSize:
        _adsize = adsdk::AdSize::currentOrientationAnchoredAdaptive(adsdk::AdSize::kFullWidth);
        break;
    }
    return _adsize;
}

// Moves two indexes inwards and copies what lies between: "  ab \n" gives begin 2 and end 4, hence
// "ab". Text of white space only gives an empty string, as begin reaches end and the second loop
// stops at once.
std::string trimmedAdUnitId(const std::string& id) {
    size_t begin = 0;
    size_t end = id.size();
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    while (begin < end && std::isspace(static_cast<unsigned char>(id[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(id[end - 1])))
        --end;
    return id.substr(begin, end - begin);
}
