#pragma once

#include "platform/device/DeviceServices.h"

#include <functional>
#include <string>
#include <vector>

namespace device {

// The device of headless runs and tests: every answer is set by the owner, and opened
// addresses are only remembered.
class HeadlessDevice : public DeviceServices {
public:
    using Clock = std::function<LocalDateTime()>;

    explicit HeadlessDevice(int totalMemoryMB = 4096) : totalMemoryMB_(totalMemoryMB) {}

    int totalMemoryMB() const override { return totalMemoryMB_; }
    void setTotalMemoryMB(int megabytes) { totalMemoryMB_ = megabytes; }

    int screenSleepTimeout() const override { return sleepTimeout_; }
    void setScreenSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }

    // The system's local time unless a clock or a fixed time is set.
    LocalDateTime localNow() const override { return clock_ ? clock_() : systemLocalNow(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setLocalNow(LocalDateTime fixed) {
        clock_ = [fixed] { return fixed; };
    }

    ScreenInsets screenInsets() const override { return insets_; }
    void setScreenInsets(ScreenInsets insets) { insets_ = insets; }

    bool openUrl(std::string_view url) override;
    // The addresses openUrl accepted, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    int totalMemoryMB_;
    int sleepTimeout_ = kSleepSystemSetting;
    ScreenInsets insets_;
    Clock clock_;
    std::vector<std::string> opened_;
};

} // namespace device
