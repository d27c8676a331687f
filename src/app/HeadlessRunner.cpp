#include "app/HeadlessRunner.h"

#include "app/DeviceInput.h"
#include "app/autoplay/HandBot.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace app {

int runHeadless(GameHost& host, double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds / GameHost::kFixedFrame));
    for (long long i = 0; i < frames; ++i)
        host.step(GameHost::kFixedFrame);
    return 0;
}

int runByHandHeadless(GameHost& host, const Options& options) {
    // SDL's event queue only: no window, GPU or sound.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "supermarket: SDL events: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        DeviceInput devices(host.world());
        const eng::Vec2 screen = host.world().screenSize();
        devices.sdl().setGeometry(screen, screen);
        autoplay::HandRig rig;
        rig.frame = [&] {
            devices.pump();
            devices.beginFrame(GameHost::kFixedFrame);
            host.step(GameHost::kFixedFrame);
        };
        rig.pointerCaptured = [&] { return devices.sdl().pointerCaptured(); };
        rig.windowSize = screen;
        code = autoplay::runByHand(host, autoplay::deviceNamed(options.byHand), std::move(rig),
                                   options.autoplayBatches, std::cout, std::cerr);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return code;
}

} // namespace app
