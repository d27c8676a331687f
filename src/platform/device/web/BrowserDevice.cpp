#include "platform/device/web/BrowserDevice.h"

#include "platform/ui/LayoutHeight.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

namespace {

// What SDL's browser back end sizes the canvas by: the canvas gets this many pixels per CSS
// pixel, on creation and on every resize.
double pixelRatioCap = device::kMaxRenderScale;

// clang-format off
EM_JS(int, browserMemoryMB, (), {
    const gigabytes = navigator.deviceMemory;
    return typeof gigabytes === 'number' && gigabytes > 0 ? Math.round(gigabytes * 1024) : 0;
});

EM_JS(void, browserKeepAwake, (int awake), {
    const page = Module['supermarketPage'];
    if (page) page.keepAwake(awake !== 0);
});

// With noopener the browser never says whether a pop-up blocker stopped it. The game asks
// within a moment of the player's tap, which browsers count as the tap's own request.
EM_JS(void, browserOpenTab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

EM_JS(double, browserPixelRatio, (), {
    return (typeof devicePixelRatio === 'number' && devicePixelRatio > 0) ? devicePixelRatio : 1.0;
});

// SDL takes a new pixel ratio at the next resize of the page.
EM_JS(void, browserResized, (), {
    window.dispatchEvent(new Event('resize'));
});

// The page's insets in CSS pixels as left, bottom, right, top, then the canvas's CSS height;
// all 0 before the page has read them.
EM_JS(void, browserInsets, (float* out), {
    const page = Module['supermarketPage'];
    const insets = page && page.insets;
    const at = out >> 2;
    HEAPF32[at] = insets ? insets.left : 0;
    HEAPF32[at + 1] = insets ? insets.bottom : 0;
    HEAPF32[at + 2] = insets ? insets.right : 0;
    HEAPF32[at + 3] = insets ? insets.top : 0;
    HEAPF32[at + 4] = insets ? insets.height : 0;
});
// clang-format on

} // namespace

// Replaces the html5 library's own, which SDL calls for the canvas's scale: the screen's
// devicePixelRatio, capped by the render scale.
extern "C" double emscripten_get_device_pixel_ratio() {
    return std::min(browserPixelRatio(), pixelRatioCap);
}

namespace device {

BrowserDevice::BrowserDevice() : totalMemoryMB_(browserMemoryMB()) {
    pixelRatioCap = renderScale();
}

void BrowserDevice::setScreenSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    browserKeepAwake(timeout == kSleepNever ? 1 : 0);
}

bool BrowserDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) return false;
    browserOpenTab(std::string(url).c_str());
    return true;
}

ScreenInsets BrowserDevice::screenInsets() const {
    float css[5] = {};
    browserInsets(css);
    const float height = css[4];
    if (!(height > 0.0f)) return {};
    // The renderer lays a window out ui::layoutHeightFor(its CSS height) layout pixels tall.
    const float perCss = ui::layoutHeightFor(height) / height;
    const auto layout = [perCss](float value) { return value > 0.0f ? value * perCss : 0.0f; };
    return {layout(css[0]), layout(css[1]), layout(css[2]), layout(css[3])};
}

void BrowserDevice::setRenderScale(float scale) {
    DeviceServices::setRenderScale(scale);
    if (pixelRatioCap == renderScale()) return;
    pixelRatioCap = renderScale();
    browserResized();
}

} // namespace device
