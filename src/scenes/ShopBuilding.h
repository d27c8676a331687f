#pragma once

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace scenes::art {

// The shop's building and street, under `root`: the entrance at the origin, the inside along +z.
void shopBuilding(eng::World& world, eng::SceneObject& root);

} // namespace scenes::art
