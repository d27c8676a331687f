/*
 * Ties an InputState to a world for as long as this object lives, and advances it in the input
 * step.
 */
#include "platform/input/InputSystem.h"

#include "platform/engine/World.h"

namespace input {

InputSystem::InputSystem(eng::World& world) : world_(world) {
    world_.setService<InputState>(&state_);
    world_.addSystem(this);
}

InputSystem::~InputSystem() {
    world_.removeSystem(this);
    // Another state may have been registered since; that one stays.
    if (world_.service<InputState>() == &state_) world_.setService<InputState>(nullptr);
}

void InputSystem::input(eng::World& world) {
    (void)world;
    state_.advanceFrame();
}

} // namespace input
