#pragma once

#include "platform/engine/ClassInfo.h"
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
    // Runs the public operation `Method` of this behaviour `delaySeconds` of game time later,
    // named by its member function (invoke<&StartGames::Loginon>(delay)) so that a misspelt one
    // does not compile.
    template <auto Method> void invoke(float delaySeconds) {
        invoke(operationName<Method>().operation, delaySeconds);
    }
    void cancelInvoke();

private:
    // By the operation's registered name; one the class does not have is logged, not called.
    void invoke(std::string_view operation, float delaySeconds);

    friend class World;
    struct StepState {
        bool started = false;
        bool pendingStart = false;
        size_t updateIndex = 0; // place in the world's frame-step list
    };
    RunState<StepState> steps_;
};

} // namespace eng
