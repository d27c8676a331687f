#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/input/InputState.h"

namespace eng {
class World;
}

namespace input {

// Owns the world's InputState: registers it as the world's service and itself as a frame
// system, and advances the state in the input step of every frame. Must not outlive the world.
class InputSystem : public eng::FrameSystem {
public:
    explicit InputSystem(eng::World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    void input(eng::World& world) override;

private:
    eng::World& world_;
    InputState state_;
};

} // namespace input
