/*
 * Keeps which named state plays and works out its time from the world's clock when asked. State
 * time is banked_, the sum of finished live stretches, plus the stretch since liveSince_ while the
 * animator is live. onEnable() opens a stretch, onDisable() closes it into banked_, and
 * playFromStart() resets both.
 */
#include "platform/anim/Animator.h"

#include "platform/engine/World.h"

#include <cmath>

namespace anim {

const eng::ClassInfo& Animator::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Animator>("Animator");
    return info;
}

Animator::Animator(const Animator& other)
    : eng::Cloneable<Animator>(other), states(other.states), defaultState(other.defaultState) {}

double Animator::now() const {
    return isAttached() ? world().time().time : 0.0;
}

void Animator::play(std::string_view state) {
    if (state == current_ && !current_.empty()) return;
    playFromStart(state);
}

void Animator::playFromStart(std::string_view state) {
    current_.assign(state);
    banked_ = 0.0;
    liveSince_ = now();
}

// Played at 10, disabled at 12 and enabled again at 20, the state has run 2 + 1 = 3 seconds at 21.
double Animator::stateTime() const {
    return isActiveAndEnabled() ? banked_ + (now() - liveSince_) : banked_;
}

const AnimatorState* Animator::findState(std::string_view state) const {
    for (const AnimatorState& s : states) {
        if (s.name == state) return &s;
    }
    return nullptr;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = findState(current_);
    // The negated test also catches a NaN length, which `<= 0` would let through.
    if (state == nullptr || !(state->lengthSeconds > 0.0f)) return 0.0f;
    return static_cast<float>(stateTime() / state->lengthSeconds);
}

float Animator::sampleTime() const {
    const auto time = static_cast<float>(stateTime());
    const AnimatorState* state = findState(current_);
    if (state == nullptr || !(state->lengthSeconds > 0.0f)) return time;
    if (state->loop) return std::fmod(time, state->lengthSeconds);
    return time < state->lengthSeconds ? time : state->lengthSeconds;
}

void Animator::awake() {
    if (current_.empty() && !defaultState.empty()) playFromStart(defaultState);
}

void Animator::onEnable() {
    // Starting the stretch here leaves out the time since a play() made while disabled.
    liveSince_ = now();
}

void Animator::onDisable() {
    banked_ += now() - liveSince_;
}

} // namespace anim
