#pragma once

#include "platform/device/DeviceServices.h"

#include <functional>
#include <string_view>

namespace device {

// The device of windowed runs on a desktop. Memory comes from /proc/meminfo; the screen
// sleep time-out is kept for the window layer to apply; checked addresses go to the desktop's
// own opener through SDL (xdg-open on Linux, started without a shell).
class DesktopDevice : public DeviceServices {
public:
    // Hands a checked address to the system; returns whether it was opened.
    using UrlOpener = std::function<bool(std::string_view url)>;

    DesktopDevice();
    // Another opener (tests); an empty one opens nothing.
    explicit DesktopDevice(UrlOpener opener);

    int totalMemoryMB() const override { return totalMemoryMB_; }
    int screenSleepTimeout() const override { return sleepTimeout_; }
    void setScreenSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
    LocalDateTime localNow() const override { return systemLocalNow(); }
    bool openUrl(std::string_view url) override;

private:
    int totalMemoryMB_;
    int sleepTimeout_ = kSleepSystemSetting;
    UrlOpener opener_;
};

// The MemTotal line of a /proc/meminfo text, in megabytes (kB / 1024); 0 when absent or
// malformed.
int parseMemTotalMB(std::string_view meminfo);

} // namespace device
