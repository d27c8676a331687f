#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"
#include "platform/physics/Raycast.h"

#include <cstdint>

namespace fpkit {

// What the centre of the player's view rests on this frame: the nearest object the camera's
// forward ray meets, how far away, and whether the player can use it there.
struct LookTarget {
    eng::ObjectRef object;
    float distance = 0.0f;
    bool usable = false;
};

// Sits on the player's camera. Each frame it casts the view's centre ray, keeps what it met as
// the world's LookTarget service (read by the reticle, bots and the script's queries), and
// shows the reticle while the target is usable. What counts as usable is the game's to say;
// without a rule an object is usable while its outline, or its UseCue's, is lit.
class LookRay : public eng::Cloneable<LookRay, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    using UsableRule = bool (*)(const eng::SceneObject& object, float distance);

    float maxDistance = 10.0f;
    uint32_t layerMask = physics::kDefaultRaycastLayers;
    UsableRule usable = nullptr;
    eng::ObjectRef reticle; // shown while the target is usable

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    const LookTarget& target() const { return target_; }

    // The rule without the game's: the object, one of its parents or its UseCue's object shows
    // its outline.
    static bool outlineLit(const eng::SceneObject& object);

private:
    void publish(bool on);

    // A copy has the settings; it finds its own target.
    eng::RunState<LookTarget> target_;
};

// The look target of the world's current player camera; none without one.
const LookTarget* lookTarget(const eng::World& world);

} // namespace fpkit
