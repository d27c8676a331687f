#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Raycast.h"

#include <cstdint>
#include <functional>

namespace eng {
class Camera;
class SceneObject;
} // namespace eng

namespace fpkit {

class Interactable;

// The player's hands. Each frame it looks from the main camera along its view: the
// interactable object it meets within reach is highlighted. PickUp takes the highlighted
// object and hangs it at the hold point, the camera's first child, as that point's first
// child; Drop lets it go again (and fall, if it has a rigidbody).
class Carrier : public eng::Cloneable<Carrier, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    float reach = 3.0f;
    uint32_t layerMask = physics::kDefaultRaycastLayers;
    // A carried object moves to this layer, so that looks and taps pass through it.
    int carriedLayer = physics::kIgnoreRaycastLayer;
    // Where carried objects hang. Empty: the main camera's first child, made when missing.
    eng::ObjectRef holdPoint;

    // The game's part of the highlight: after the kit's own bookkeeping for a first look at an
    // object, and after the kit has put the object's own look back when the look leaves it.
    std::function<void(eng::SceneObject&)> onHighlight;
    std::function<void(eng::SceneObject&)> onRemoveHighlight;

    void update() override;

    // Picks up the highlighted object, if the hands are free.
    void PickUp();
    // Puts the carried object down where it is.
    void Drop();
    // Picks up `target` whatever is highlighted; false when already carrying.
    bool pickUp(Interactable& target);

    Interactable* carried() const { return carried_.get(); }
    Interactable* highlighted() const { return highlighted_.get(); }
    // The hold point, found or made under the main camera.
    eng::SceneObject* resolveHoldPoint();

private:
    friend class Interactable;

    eng::Camera* eye();
    Interactable* lookedAt();
    void highlight(Interactable* target);
    void forget(Interactable& released);

    eng::Ref<eng::Camera> eye_; // the main camera, found once rather than every frame
    eng::Ref<Interactable> carried_;
    eng::Ref<Interactable> highlighted_;
};

} // namespace fpkit
