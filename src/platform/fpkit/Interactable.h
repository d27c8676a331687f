#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"
#include "platform/ui/Event.h"

namespace fpkit {

class Carrier;

// Marks an object the player can pick up and carry. The carrier highlights it while the player
// looks at it within reach, and hangs it under the camera while it is carried.
class Interactable : public eng::Cloneable<Interactable> {
public:
    ENG_CLASS_INFO

    // What the scene wants done when the object is picked up or put down.
    ui::Event<> onPickedUp;
    ui::Event<> onDropped;

    bool isPickedUp() const;
    bool isHighlighted() const { return carry_.highlighted; }
    // The carrier lets go of the object where it hangs; its hands are free again.
    void clearPickedUp();

private:
    friend class Carrier;

    // A copy keeps the scene's calls but is neither highlighted nor carried.
    struct Carry {
        eng::Ref<Carrier> carrier; // set while carried
        bool highlighted = false;
        int layerBefore = 0;
        bool kinematicBefore = false;
    };
    eng::RunState<Carry> carry_;
};

} // namespace fpkit
