// The floor of the windowed start-up and memory: an empty SDL2 + GL 3.3 core window, made as the
// game makes its own. It clears and presents its first frame, prints one line, then goes on
// clearing and presenting for SECONDS (the first argument, default 0) on the real clock.
#include "floors/FloorWindow.h"

#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    floors::FloorWindow floor;
    if (!floor.open(1280, 720)) return 1;
    auto clearColor = floors::glFunction<void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glClearColor");
    auto clear = floors::glFunction<void(APIENTRY*)(GLbitfield)>("glClear");
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool first = true;
    while (floor.pump()) {
        clearColor(0.2f, 0.3f, 0.4f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(floor.window);
        if (first) {
            std::puts("presented");
            std::fflush(stdout);
            first = false;
        }
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) break;
    }
    return 0;
}
