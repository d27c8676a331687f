#pragma once

#include <string>

namespace eng {
class World;
}

namespace autoplay {

class Hand;

// On the menu: opens the settings panel with the hand's own device (a click, a tap, or the pad's
// d-pad and A), sets values away from their defaults as a player might (volume down, look
// sensitivity up, invert look on and, with `picture`, shadows off and the render scale down) and
// goes back with the Back button (the pad's B). Returns why it could not, or the empty string.
std::string chooseSettings(eng::World& world, Hand& hand, bool picture);

} // namespace autoplay
