#include "game/customers/MyCustomersWaypoints.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace {

constexpr float kArrivalDistance = 0.1f;
// Facings closer than this (squared distance of the unit directions, about 1e-5 radians)
// count as the same: walking straight at a waypoint keeps the facing it had.
constexpr float kSameFacing = 1e-10f;

} // namespace

const eng::ClassInfo& MyCustomersWaypoints::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyCustomersWaypoints>("MyCustomersWaypoints")
            .operation<&MyCustomersWaypoints::ResetWaypoints_>("ResetWaypoints_")
            .operation<&MyCustomersWaypoints::ResetWaypoints>("ResetWaypoints")
            .field<&MyCustomersWaypoints::waypoints>("waypoints");
    return info;
}

void MyCustomersWaypoints::update() {
    const auto count = static_cast<int32_t>(waypoints.size());
    if (!isMoving || currentWaypointIndex >= count) return;
    eng::SceneObject* target = waypoints[static_cast<size_t>(currentWaypointIndex)].get();
    if (target == nullptr) return; // a destroyed waypoint holds the walker where it is

    eng::SceneObject& self = object();
    const eng::Vec3 goal = target->position();
    const eng::Vec3 here = self.position();
    const eng::Vec3 toGoal = goal - here;
    const float remaining = glm::length(toGoal);
    const float step = speed * world().time().deltaTime;
    float left = 0.0f; // from where the customer stands after this frame's move to the target
    if (remaining <= step) {
        // Within reach: it lands exactly on the target, and a customer standing on its target
        // keeps the facing it has.
        self.setPosition(goal);
    } else {
        const eng::Vec3 direction = toGoal / remaining;
        self.setPosition(here + direction * step);
        face(direction);
        left = remaining - step;
    }
    if (left < kArrivalDistance) {
        ++currentWaypointIndex;
        if (currentWaypointIndex >= count) currentWaypointIndex = 0;
    }
}

void MyCustomersWaypoints::face(eng::Vec3 unit) {
    eng::SceneObject& self = object();
    // Working out a look rotation is the dearest part of a step; on a straight walk the
    // facing does not change, so it is only worked out again when the direction turns or
    // something else has turned the customer.
    const eng::Quat current = self.rotation();
    if (current == facedRotation_ && glm::dot(unit - facedDirection_, unit - facedDirection_) < kSameFacing)
        return;
    self.setRotation(eng::lookRotation(unit));
    facedRotation_ = self.rotation();
    facedDirection_ = unit;
}

void MyCustomersWaypoints::ResetWaypoints_() {
    currentWaypointIndex = 0;
}

void MyCustomersWaypoints::ResetWaypoints() {
    currentWaypointIndex = 0;
    isMoving = true;
}
