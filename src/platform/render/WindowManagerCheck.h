#pragma once

struct SDL_Window;

namespace render {

// Whether a full-screen request for the window will be acted on. On X11 that is the window
// manager's job, and an X display may have none (a kiosk, a virtual display): there a request
// only changes SDL's record of the window. Other window systems are taken to grant it.
bool windowManagerGrantsFullScreen(SDL_Window* window);

} // namespace render
