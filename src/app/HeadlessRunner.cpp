#include "app/HeadlessRunner.h"

#include <cmath>

namespace app {

int runHeadless(GameHost& host, double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds / GameHost::kFixedFrame));
    for (long long i = 0; i < frames; ++i)
        host.step(GameHost::kFixedFrame);
    return 0;
}

} // namespace app
