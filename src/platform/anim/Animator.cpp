/*
 * State time is kept in two parts: seconds already banked, and the stretch now running, measured
 * as the clock minus the moment it began. Starting a state resets both, disabling moves the
 * running stretch into the bank, and enabling begins a new one.
 */
#include "platform/anim/Animator.h"

#include "platform/engine/World.h"

#include <cmath>

namespace anim {

const eng::ClassInfo& Animator::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Animator>("Animator");
    return info;
}

double Animator::now() const {
    return isAttached() ? world().time().time : 0.0;
}

void Animator::play(std::string_view state) {
    if (state == playback_.current && !playback_.current.empty()) return;
    playFromStart(state);
}

void Animator::playFromStart(std::string_view state) {
    playback_.current.assign(state);
    playback_.banked = 0.0;
    playback_.liveSince = now();
}

double Animator::stateTime() const {
    // Played at 10, disabled at 13, enabled at 20 and asked at 21, this gives 3 banked plus 1
    // running, so 4.
    return isActiveAndEnabled() ? playback_.banked + (now() - playback_.liveSince) : playback_.banked;
}

const AnimatorState* Animator::findState(std::string_view state) const {
    for (const AnimatorState& s : states) {
        if (s.name == state) return &s;
    }
    return nullptr;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = findState(playback_.current);
    // The negated comparison also turns away a NaN length, which `<= 0` would let through to the
    // division.
    if (state == nullptr || !(state->lengthSeconds > 0.0f)) return 0.0f;
    return static_cast<float>(stateTime() / state->lengthSeconds);
}

float Animator::sampleTime() const {
    const auto time = static_cast<float>(stateTime());
    const AnimatorState* state = findState(playback_.current);
    if (state == nullptr || !(state->lengthSeconds > 0.0f)) return time;
    // At 2.5 s into a 1 s state, a looping state poses at 0.5 and a non-looping one at 1.
    if (state->loop) return std::fmod(time, state->lengthSeconds);
    return time < state->lengthSeconds ? time : state->lengthSeconds;
}

void Animator::awake() {
    if (playback_.current.empty() && !defaultState.empty()) playFromStart(defaultState);
}

void Animator::onEnable() {
    playback_.liveSince = now();
}

void Animator::onDisable() {
    playback_.banked += now() - playback_.liveSince;
}

} // namespace anim
