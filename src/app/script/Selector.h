#pragma once

#include <string>
#include <string_view>

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace script {

// Finds the scene object a script names:
//   Shop/Counter/Bag      a path of names from a scene root
//   Bag                   a name, when exactly one object has it
//   @Field, @Field[i]     a field of the game manager (MySuperMarketGameManager)
//   @Class.field[i]       a field of the first behaviour of that class in the scene
// On failure returns null and says why in `error`.
eng::SceneObject* resolveSelector(eng::World& world, std::string_view selector, std::string& error);

} // namespace script
