#pragma once

namespace eng {
class World;
}

namespace scenes {
// Scene 1: coins, play, profile, privacy and rating pages, and the registration panel.
void buildMenuScene(eng::World& world);
} // namespace scenes
