#pragma once

#include "platform/device/LocalDateTime.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace device {

// Screen sleep time-outs besides a number of seconds.
constexpr int kSleepNever = -1;
constexpr int kSleepSystemSetting = -2;

// What the screen's own shape takes from each edge (a notch, rounded corners, a system bar),
// in layout pixels. Desktop windows have none; a phone or browser build fills them in.
struct ScreenInsets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

// The drawing buffer's pixels per logical pixel (a CSS pixel in a browser) at most: a phone's
// screen of three or more pixels per CSS pixel costs its GPU more than twice the work for a
// picture that looks no sharper at arm's length. A picture-quality setting may go lower.
inline constexpr float kMaxRenderScale = 2.0f;
inline constexpr float kMinRenderScale = 0.5f;

// What the game asks of the device. Registered as a world service
// (world.setService<device::DeviceServices>(&device)); game code reads
// world().service<device::DeviceServices>() and does without when there is none.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Total system memory in megabytes; 0 when unknown.
    virtual int totalMemoryMB() const = 0;
    // Seconds before the screen dims, or kSleepNever / kSleepSystemSetting.
    virtual int screenSleepTimeout() const = 0;
    virtual void setScreenSleepTimeout(int timeout) = 0;
    virtual LocalDateTime localNow() const = 0;
    // Opens a web page in the device's browser. Only http and https addresses that pass
    // isOpenableUrl are opened; returns whether the address was handed on.
    virtual bool openUrl(std::string_view url) = 0;
    virtual ScreenInsets screenInsets() const { return {}; }

    // The cap on drawing pixels per logical pixel, kept within kMinRenderScale..kMaxRenderScale.
    // The browser draws at the smaller of it and the screen's own scale; elsewhere it is only
    // kept (a desktop window draws at its own pixels).
    float renderScale() const { return renderScale_; }
    virtual void setRenderScale(float scale) {
        renderScale_ =
            std::isnan(scale) ? kMaxRenderScale : std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    }

private:
    float renderScale_ = kMaxRenderScale;
};

// Whether `url` may be handed to the system's opener: an http:// or https:// address (scheme
// in any case) with a host, at most 2048 bytes, and only printable ASCII, so no control
// characters, white space or raw non-ASCII bytes (such addresses must be percent-encoded).
bool isOpenableUrl(std::string_view url);

} // namespace device
