#pragma once

namespace eng {
class World;
}

namespace scenes {
// Scene 0: goes straight on to the menu.
void buildBootstrapScene(eng::World& world);
} // namespace scenes
