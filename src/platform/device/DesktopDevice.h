#pragma once

#include "platform/device/DeviceServices.h"

#include <functional>
#include <string_view>

namespace device {

// The device of windowed runs on a desktop. Memory comes from /proc/meminfo; the screen
// sleep time-out is kept for the window layer to apply; addresses go to an opener that the
// window layer supplies (the system's URL opener). Without an opener nothing is opened.
class DesktopDevice : public DeviceServices {
public:
    // Hands a checked address to the system; returns whether it was opened.
    using UrlOpener = std::function<bool(std::string_view url)>;

    explicit DesktopDevice(UrlOpener opener = {});

    int totalMemoryMB() const override { return totalMemoryMB_; }
    int screenSleepTimeout() const override { return sleepTimeout_; }
    void setScreenSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
    LocalDateTime localNow() const override { return systemLocalNow(); }
    bool openUrl(std::string_view url) override;

    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

private:
    int totalMemoryMB_;
    int sleepTimeout_ = kSleepSystemSetting;
    UrlOpener opener_;
};

// The MemTotal line of a /proc/meminfo text, in megabytes (kB / 1024); 0 when absent or
// malformed.
int parseMemTotalMB(std::string_view meminfo);

} // namespace device
