/*
 * Records addresses that isOpenableUrl() accepts and launches nothing.
 */
#include "platform/device/HeadlessDevice.h"

namespace device {

bool HeadlessDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) return false;
    opened_.emplace_back(url);
    return true;
}

} // namespace device
