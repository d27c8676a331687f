#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

// Walks a customer round its fixed loop of waypoints at a constant speed, facing the waypoint
// it heads for. Others start and stop it through `isMoving`.
class MyCustomersWaypoints : public eng::Cloneable<MyCustomersWaypoints, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::vector<eng::ObjectRef> waypoints;
    float speed = 10.0f;
    bool isMoving = true;

    void update() override;
    void ResetWaypoints_();
    void ResetWaypoints();

    int32_t waypointIndex() const { return currentWaypointIndex; }

private:
    void face(eng::Vec3 unit); // turns the customer to look along `unit`

    int32_t currentWaypointIndex = 0;
    // The facing this walker last gave the customer, and the direction it was worked out for.
    eng::Quat facedRotation_{0.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 facedDirection_{0.0f};
};
