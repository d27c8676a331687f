#pragma once

#include "app/script/WindowSpace.h"

#include <string>

namespace eng {
class SceneObject;
class World;
} // namespace eng

// The parts of `dump` that tell what the player sees: the camera's view, the ads over the game,
// and where a widget is on the screen and whether a press at its centre reaches it. Each appends
// members to a JSON object that `out` is writing, every one with its leading comma.
namespace script {

// "camera", "look", "banners", "fullscreen", "pointerCaptured".
void appendView(std::string& out, eng::World& world, const WindowSpace& space, bool pointerCaptured);
// "rect", "visible", "interactable", "onTop", for an object with a widget; nothing otherwise.
void appendWidgetPlace(std::string& out, eng::SceneObject& object, const WindowSpace& space);

} // namespace script
