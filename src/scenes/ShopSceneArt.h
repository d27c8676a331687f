#pragma once

namespace eng {
class World;
}

namespace scenes {

// The look of the shop scene: the building, the street, the shelves and fridge, products,
// boxes, counter, laptop, customers and signs, and the light. Runs after every other part of
// the shop scene, and finds what it dresses by the names and fields those parts gave.
void dressShopScene(eng::World& world);

// The on-screen controls of the shop: stick, look pad and the buttons for jumping, running,
// picking up and dropping, in the game manager's controls layer (made when the scene has
// none). The player's walking body is added here too.
void buildShopControls(eng::World& world);

// The menu's backdrop: the shop front seen from the street, behind the menu's widgets.
void dressMenuScene(eng::World& world);

} // namespace scenes
