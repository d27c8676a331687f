#pragma once

#include <string>

namespace eng {
class World;
}

namespace autoplay {

class Hand;

// On the menu: opens the settings panel with the hand's own device (a click, a tap, or the pad's
// d-pad and A), sets every value away from its default as a player might (volume down, look
// sensitivity up, invert look on, shadows off, the render scale down) and goes back with the
// Back button (the pad's B). Returns why it could not, or the empty string.
std::string chooseSettings(eng::World& world, Hand& hand);

} // namespace autoplay
