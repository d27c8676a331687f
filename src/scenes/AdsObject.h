#pragma once

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace scenes {

// The ads object of the menu and the shop: consent, the ads manager and the facade with its
// countdown overlay. The first one keeps itself alive across scene loads; a later one removes
// itself, so every scene can carry one.
eng::SceneObject& buildAds(eng::World& world);

// Shows the medium-rectangle banner while `panel` is shown.
void addRectangleBanner(eng::SceneObject& panel);

} // namespace scenes
