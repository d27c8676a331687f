#pragma once

#include <SDL.h>

#include <cstdio>

namespace floors {

// A window and a GL 3.3 core context made as the game makes its own (the same attributes and
// flags), or nothing: the message is on standard error.
struct FloorWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    bool open(int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) return fail("SDL_CreateWindow");
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) return fail("SDL_GL_CreateContext");
        SDL_GL_SetSwapInterval(0);
        return true;
    }

    ~FloorWindow() {
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Handles the window's events; false once it is asked to close.
    bool pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return false;
        return true;
    }

    static bool fail(const char* what) {
        std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
        return false;
    }
};

// A GL entry point of the current context.
template <typename Function> Function glFunction(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

} // namespace floors
