#include "game/customers/MyCustomersWaypoints.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace {
constexpr float kArrivalDistance = 0.1f;
}

const eng::ClassInfo& MyCustomersWaypoints::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyCustomersWaypoints>("MyCustomersWaypoints")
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
    const eng::Vec3 next = remaining <= step ? goal : here + toGoal * (step / remaining);
    self.setPosition(next);
    self.lookAt(goal);

    if (glm::length(goal - next) < kArrivalDistance) {
        ++currentWaypointIndex;
        if (currentWaypointIndex >= count) currentWaypointIndex = 0;
    }
}

void MyCustomersWaypoints::ResetWaypoints_() { currentWaypointIndex = 0; }

void MyCustomersWaypoints::ResetWaypoints() {
    currentWaypointIndex = 0;
    isMoving = true;
}
