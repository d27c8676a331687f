#pragma once

namespace eng {
class World;
}
namespace ui {
class Image;
}

namespace scenes {

// The menu's backdrop: the shop front seen from the street, behind the menu's widgets, through
// the menu's full-screen `background`.
void dressMenuScene(eng::World& world, ui::Image& background);

} // namespace scenes
