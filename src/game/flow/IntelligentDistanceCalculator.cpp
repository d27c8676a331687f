/*
 * Each frame this measures how far the camera is from the target and draws one of two indicators:
 * an arrow when the target is out of view, a marker above it when it is in view. start takes the
 * main camera, the target comes from Set_Target or a direct write to targetDestination, and update
 * draws nothing unless both are there. Coming closer than the arrival distance deactivates the
 * object, so whoever sets the next target also has to activate it again, as the game manager's
 * Destination does.
 */
#include "game/flow/IntelligentDistanceCalculator.h"

#include "game/flow/NumberFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <cmath>

namespace {

constexpr float kArrivalDistance = 3.0f;
// The arrow's pivot sits this far ahead of the camera, so near targets swing it less.
constexpr float kArrowPivotAhead = 3.0f;
constexpr float kMarkerLift = 50.0f; // pixels above the target

template <class W> void showObjectOf(const eng::Ref<W>& widget, bool visible) {
    if (W* w = widget.get()) w->object().setActive(visible);
}

// Moves a widget so that its centre lands on `screenPoint`, whatever its anchors.
void centreOn(ui::Widget& widget, eng::Vec2 screenPoint) {
    // Both offsets move by the same delta, so the widget keeps its size. A centre at (100, 100)
    // and a screen point of (130, 90) shift each offset by (30, -10).
    const eng::Vec2 delta = screenPoint - widget.screenRect().center();
    widget.rect.offsetMin += delta;
    widget.rect.offsetMax += delta;
}

} // namespace

const eng::ClassInfo& IntelligentDistanceCalculator::staticClassInfo() {
    using I = IntelligentDistanceCalculator;
    static const eng::ClassInfo info =
        eng::ClassInfo::of<I>("IntelligentDistanceCalculator")
            .field<&I::playerCamera>("playerCamera")
            .field<&I::targetDestination>("targetDestination")
            .field<&I::arrow2D_Object>("arrow2D_Object")
            .field<&I::arrowImage>("arrowImage")
            .field<&I::destinatonImage>("destinatonImage")
            .field<&I::distanceWithArrow_Text>("distanceWithArrow_Text")
            .field<&I::distanceOnDestination_Text>("distanceOnDestination_Text");
    return info;
}

void IntelligentDistanceCalculator::start() {
    if (eng::Camera* camera = eng::Camera::main(world())) playerCamera = camera->object();
}

void IntelligentDistanceCalculator::Set_Target(eng::ObjectRef targetTrans) {
    targetDestination = targetTrans;
}

void IntelligentDistanceCalculator::update() {
    // targetTransform keeps the last camera that was active, so while playerCamera is switched off
    // the indicator goes on measuring from it.
    if (playerCamera && playerCamera->activeInHierarchy()) targetTransform = playerCamera;
    eng::SceneObject* from = targetTransform.get();
    eng::SceneObject* to = targetDestination.get();
    if (from == nullptr || to == nullptr) return;
    const eng::Camera* camera = from->getComponent<eng::Camera>();
    if (camera == nullptr) return;

    const eng::Vec3 targetPosition = to->position();
    totalDistance = glm::distance(from->position(), targetPosition);
    const eng::Vec3 viewport = camera->worldToViewportPoint(targetPosition);

    // Hiding ends the indicator's frames from the next one on; this one still draws.
    if (totalDistance < kArrivalDistance) object().setActive(false);

    // The view spans 0 to 1 across, and z is the depth in front of the camera. The depth test is
    // needed because a target behind the camera can still have an x between 0 and 1. Height is not
    // tested, so a target above or below the screen gets the marker.
    const bool outOfView = viewport.x < 0.0f || viewport.x > 1.0f || viewport.z < 1.0f;
    if (outOfView) {
        showObjectOf(arrowImage, true);
        showObjectOf(distanceWithArrow_Text, true);
        showObjectOf(destinatonImage, false);
        const eng::Vec3 local = from->inverseTransformPoint(targetPosition);
        // A target at local x 2 and z 5 gives atan2(2, 5 - 3), which is 45 degrees.
        const float angle = std::atan2(local.x, local.z - kArrowPivotAhead) * eng::kRadToDeg;
        if (arrow2D_Object) arrow2D_Object->setLocalEulerAngles({0.0f, 180.0f, angle});
        if (ui::TextLabel* label = distanceWithArrow_Text.get())
            label->text = numfmt::wholeMeters(totalDistance);
        return;
    }

    showObjectOf(destinatonImage, true);
    showObjectOf(arrowImage, false);
    if (ui::TextLabel* label = distanceOnDestination_Text.get()) {
        label->text = totalDistance < kArrivalDistance ? " " : numfmt::wholeMeters(totalDistance);
    }
    showObjectOf(distanceWithArrow_Text, false);
    const eng::Vec3 screen = camera->worldToScreenPoint(targetPosition);
    // Written only while the target is in view, so lastScreenPosition keeps the older value while
    // the arrow shows.
    destinationPosition = screen;
    if (ui::Image* marker = destinatonImage.get()) centreOn(*marker, {screen.x, screen.y + kMarkerLift});
}
