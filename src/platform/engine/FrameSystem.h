#pragma once

namespace eng {

class World;

// A platform service that takes part in the frame: input is read before the start steps,
// physics runs before the frame steps, rendering comes last.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void input(World&) {}
    virtual void physics(World&) {}
    virtual void render(World&) {}
    // The current scene's objects are about to be destroyed for a scene load.
    virtual void sceneUnloading(World&) {}
};

} // namespace eng
