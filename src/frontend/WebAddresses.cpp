/*
 * Holds the process's two web addresses and checks each new one before it replaces the old.
 */
#include "frontend/WebAddresses.h"

#include "platform/device/DeviceServices.h"

namespace frontend {

bool isAcceptableWebAddress(std::string_view url) {
    return url.empty() || device::isOpenableUrl(url);
}

bool WebAddresses::setPrivacyPolicy(std::string_view url) {
    // The check comes before the assignment, so a refused address leaves the current one
    // untouched.
    if (!isAcceptableWebAddress(url)) return false;
    privacyPolicy_.assign(url);
    return true;
}

bool WebAddresses::setRatingPage(std::string_view url) {
    if (!isAcceptableWebAddress(url)) return false;
    ratingPage_.assign(url);
    return true;
}

void WebAddresses::reset() {
    privacyPolicy_.assign(kDefaultPrivacyPolicy);
    ratingPage_.assign(kDefaultRatingPage);
}

// Created on the first call and shared by all later callers.
WebAddresses& webAddresses() {
    static WebAddresses addresses;
    return addresses;
}

} // namespace frontend
