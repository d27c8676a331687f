#pragma once

#include "platform/engine/MathTypes.h"

namespace eng {
class SceneObject;
}

// Placing and turning the first-person player from code: the player object turns about the
// vertical axis, its camera tilts about its own right axis.
namespace fpkit {

// Puts the player's feet at `position`, facing `yawDegrees` (0 faces +z, 90 faces +x).
void placePlayer(eng::SceneObject& player, eng::Vec3 position, float yawDegrees);
// Tilts the camera; positive angles look down.
void tiltCamera(eng::SceneObject& camera, float pitchDegrees);
// Turns the player and tilts its camera so that the camera looks straight at `target`.
void lookAt(eng::SceneObject& player, eng::SceneObject& camera, eng::Vec3 target);

} // namespace fpkit
