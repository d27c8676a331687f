#pragma once

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace scenes {

// The menu's backdrop: the shop front seen from the street, behind the menu's widgets, which
// lie on `canvas`.
void dressMenuScene(eng::World& world, eng::SceneObject& canvas);

} // namespace scenes
