#pragma once

namespace eng {
class World;
}

namespace scenes {

inline constexpr int kBootstrap = 0;
inline constexpr int kMenu = 1;
inline constexpr int kShop = 2;

// Registers the builders of the three scenes with the world.
void registerAll(eng::World& world);

} // namespace scenes
