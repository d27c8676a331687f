#pragma once

#include <string>
#include <string_view>

namespace frontend {

// The two web pages the menu opens. They are configuration: the defaults below, overridden
// from the command line before the first scene loads. Only http and https addresses that the
// device would open (device::isOpenableUrl) are taken; an empty address means "open nothing".
class WebAddresses {
public:
    // A stand-in until the maker's real page is configured.
    static constexpr std::string_view kDefaultPrivacyPolicy = "https://example.com/privacy";
    // No rating page unless one is configured, so the rate button opens nothing.
    static constexpr std::string_view kDefaultRatingPage = "";

    const std::string& privacyPolicy() const { return privacyPolicy_; }
    const std::string& ratingPage() const { return ratingPage_; }

    // Each returns false and keeps the old address when `url` is neither empty nor an
    // openable http or https address.
    bool setPrivacyPolicy(std::string_view url);
    bool setRatingPage(std::string_view url);

    // Back to the defaults.
    void reset();

private:
    std::string privacyPolicy_{kDefaultPrivacyPolicy};
    std::string ratingPage_{kDefaultRatingPage};
};

// The addresses of this process (main thread only, like all game code).
WebAddresses& webAddresses();

// Whether `url` is something a web address setting may hold: empty, or openable.
bool isAcceptableWebAddress(std::string_view url);

} // namespace frontend
