#pragma once

namespace eng {

class World;

// A platform service that takes part in the frame: input is read before the start steps,
// physics runs before the frame steps.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void input(World&) {}
    virtual void physics(World&) {}
};

} // namespace eng
