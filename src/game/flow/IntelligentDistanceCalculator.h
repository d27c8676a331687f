#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace ui {
class Image;
class TextLabel;
} // namespace ui

// The destination indicator on the screen overlay: an arrow with the distance while the
// mission target is out of view, a marker over the target with the distance while it is in
// view. It hides itself once the player is closer than 3 m.
class IntelligentDistanceCalculator : public eng::Cloneable<IntelligentDistanceCalculator, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::ObjectRef playerCamera;      // replaced at start by the main camera's object
    eng::ObjectRef targetDestination; // the place to point to
    eng::ObjectRef arrow2D_Object;    // turned toward the target
    eng::Ref<ui::Image> arrowImage;
    eng::Ref<ui::Image> destinatonImage;
    eng::Ref<ui::TextLabel> distanceWithArrow_Text;
    eng::Ref<ui::TextLabel> distanceOnDestination_Text;

    void start() override;
    void update() override;

    void Set_Target(eng::ObjectRef targetTrans);

    // What the last frame measured (for the overlay's tests and scripts).
    eng::Vec3 lastScreenPosition() const { return destinationPosition; }

private:
    eng::ObjectRef targetTransform; // the camera the indicator measures from
    eng::Vec3 destinationPosition{0.0f};
    eng::ObjectRef target;
    float totalDistance = 0.0f;
    eng::ObjectRef Played_Level;
};
