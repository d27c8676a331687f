#pragma once

#include "platform/device/DeviceServices.h"

namespace device {

// The device of the browser build. Memory is the page's navigator.deviceMemory (a rounded
// figure, at most 8 GB; 0 where the browser does not tell it); "never sleep" holds a screen
// wake lock, taken again when the tab comes back (browsers drop it when a tab is hidden);
// addresses open in a new tab. The screen insets are the page's env(safe-area-inset-*), which
// web/page.js reads again on every resize and rotation; the render scale caps the canvas's
// pixels per CSS pixel below the screen's devicePixelRatio.
class BrowserDevice : public DeviceServices {
public:
    BrowserDevice();

    int totalMemoryMB() const override { return totalMemoryMB_; }
    int screenSleepTimeout() const override { return sleepTimeout_; }
    void setScreenSleepTimeout(int timeout) override;
    LocalDateTime localNow() const override { return systemLocalNow(); }
    bool openUrl(std::string_view url) override;
    ScreenInsets screenInsets() const override;
    void setRenderScale(float scale) override;

private:
    int totalMemoryMB_;
    int sleepTimeout_ = kSleepSystemSetting;
};

} // namespace device
