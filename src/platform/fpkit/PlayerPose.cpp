/*
 * Poses the player by splitting the view into yaw on the player object and pitch on its camera's
 * local rotation.
 */
#include "platform/fpkit/PlayerPose.h"

#include "platform/engine/SceneObject.h"

#include <cmath>

namespace fpkit {

void placePlayer(eng::SceneObject& player, eng::Vec3 position, float yawDegrees) {
    player.setPosition(position);
    player.setRotation(eng::quatFromEuler({0.0f, yawDegrees, 0.0f}));
}

void tiltCamera(eng::SceneObject& camera, float pitchDegrees) {
    camera.setLocalRotation(eng::quatFromEuler({pitchDegrees, 0.0f, 0.0f}));
}

void lookAt(eng::SceneObject& player, eng::SceneObject& camera, eng::Vec3 target) {
    const eng::Vec3 flat = target - camera.position();
    // A target straight above or below gives no heading, so the yaw stays as it was.
    if (std::abs(flat.x) > 1e-6f || std::abs(flat.z) > 1e-6f) {
        const float yaw = std::atan2(flat.x, flat.z) * eng::kRadToDeg;
        player.setRotation(eng::quatFromEuler({0.0f, yaw, 0.0f}));
    }
    // The camera may sit off the player's axis: measure again after turning.
    const eng::Vec3 toTarget = target - camera.position();
    const float horizontal = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    // Positive pitch looks down, hence the minus: a target 1 up and 1 ahead gives -45.
    const float pitch = -std::atan2(toTarget.y, horizontal) * eng::kRadToDeg;
    tiltCamera(camera, pitch);
}

} // namespace fpkit
