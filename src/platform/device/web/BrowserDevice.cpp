#include "platform/device/web/BrowserDevice.h"

#include <emscripten.h>

#include <string>

namespace {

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
// clang-format on

} // namespace

namespace device {

BrowserDevice::BrowserDevice() : totalMemoryMB_(browserMemoryMB()) {}

void BrowserDevice::setScreenSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    browserKeepAwake(timeout == kSleepNever ? 1 : 0);
}

bool BrowserDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) return false;
    browserOpenTab(std::string(url).c_str());
    return true;
}

} // namespace device
