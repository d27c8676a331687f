// The floor of the headless start-up: a program that links SDL2 and nothing of the game, starts
// SDL's events as the headless game does, prints one line and exits.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return 1;
    std::puts("started");
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}
