#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string_view>

namespace eng {

// Game logic attached to a scene object. On top of the component life cycle it gets a start
// step (once, before its first frame step, after every creation step of its scene) and a
// frame step, and it can own timed sequences and delayed calls.
class Behaviour : public Component {
public:
    virtual void start() {}
    virtual void update() {}

    bool started() const { return steps_.started; }

    // Runs `sequence` at once until its first wait; it ends when this object becomes inactive
    // or is destroyed. On an inactive object it does not start.
    void startSequence(Sequence sequence);
    void stopAllSequences();
    // Runs the public operation `operation` of this behaviour `delaySeconds` of game time later.
    void invoke(std::string_view operation, float delaySeconds);
    void cancelInvoke();

private:
    friend class World;
    struct StepState {
        bool started = false;
        bool pendingStart = false;
        size_t updateIndex = 0; // place in the world's frame-step list
    };
    RunState<StepState> steps_;
};

} // namespace eng
