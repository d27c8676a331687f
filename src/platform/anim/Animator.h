#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/RunState.h"

#include <string>
#include <string_view>
#include <vector>

namespace anim {

// A state the renderer knows how to pose: its name and length in seconds.
struct AnimatorState {
    std::string name;
    float lengthSeconds = 1.0f;
    bool loop = true;
};

// Plays named states on its object's model. The model only keeps which state plays and for
// how long; the renderer poses the model from currentState() and stateTime().
//
// State time runs on game time while the animator is enabled on an active object, and holds
// (keeping the state) while it is disabled or hidden. It is worked out from the world's clock
// when asked, at play, enable and disable, so nothing runs per frame.
class Animator : public eng::Cloneable<Animator> {
public:
    ENG_CLASS_INFO

    // The states of the model, if the scene lists them; play() accepts any name either way.
    std::vector<AnimatorState> states;
    // Played when the animator first becomes live, unless something was played before.
    std::string defaultState;

    // Switches to `state` from its start. Playing the state that already plays lets it run on.
    // An unknown name is kept all the same (isKnownState tells).
    void play(std::string_view state);
    // Switches to `state` from its start even when it already plays.
    void playFromStart(std::string_view state);

    const std::string& currentState() const { return playback_.current; }
    // Seconds of game time the current state has run while the animator was live.
    double stateTime() const;
    // stateTime() in lengths of the current state (past 1 after the first pass); 0 for a state
    // without a known length.
    float normalizedTime() const;
    // The time to pose at: wrapped for a looping state, held at the end for one that is not.
    float sampleTime() const;

    bool isKnownState(std::string_view state) const { return findState(state) != nullptr; }
    const AnimatorState* findState(std::string_view state) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    double now() const;

    // A copy has the states and the default state; it starts afresh.
    struct Playback {
        std::string current;
        double banked = 0.0; // state time run before the current live stretch
        double liveSince = 0.0;
    };
    eng::RunState<Playback> playback_;
};

} // namespace anim
