#pragma once

namespace eng {
class World;
}

namespace scenes {

// The menu's backdrop: the shop front seen from the street, behind the menu's widgets.
void dressMenuScene(eng::World& world);

} // namespace scenes
