// cancelInvoke drops the delayed calls its behaviour arranged, those still waiting and those due
// in the frame it is called in, and nothing else.
#include "Recorder.h"

#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

using eng::SceneObject;
using eng::World;

namespace {

using testsupport::kFrame;

// Its delayed call cancels the delayed calls of another behaviour; it also keeps a timed
// sequence going, which cancelling its own delayed calls must leave alone.
class Canceller : public eng::Cloneable<Canceller, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<Recorder> target;
    int sequenceSteps = 0;

    void CancelTarget() { target->cancelInvoke(); }
    eng::Sequence everyTenthOfASecond() {
        for (;;) {
            ++sequenceSteps;
            co_await eng::wait(0.1);
        }
    }
};

const eng::ClassInfo& Canceller::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<Canceller>("Canceller").operation<&Canceller::CancelTarget>("CancelTarget");
    return info;
}

TEST(CancelInvoke, DropsEveryPendingCallOfItsBehaviourAndOnlyThose) {
    World world;
    SceneObject& shared = world.createObject("shared");
    Recorder& cancelled = shared.addComponent<Recorder>();
    Recorder& sameObject = shared.addComponent<Recorder>();
    Recorder& elsewhere = world.createObject("elsewhere").addComponent<Recorder>();
    cancelled.invoke<&Recorder::Ping>(0.1f);
    cancelled.invoke<&Recorder::Ping>(0.5f);
    sameObject.invoke<&Recorder::Ping>(0.1f);
    elsewhere.invoke<&Recorder::Ping>(0.1f);
    world.step(kFrame);

    cancelled.cancelInvoke();
    testsupport::stepSeconds(world, 1.0);
    EXPECT_EQ(cancelled.pings, 0) << "both of its calls are gone";
    EXPECT_EQ(sameObject.pings, 1) << "another behaviour on the same object keeps its call";
    EXPECT_EQ(elsewhere.pings, 1);

    // Cancelling is not a state of the behaviour: a call arranged afterwards runs.
    cancelled.invoke<&Recorder::Ping>(0.1f);
    testsupport::stepSeconds(world, 0.2);
    EXPECT_EQ(cancelled.pings, 1);
}

TEST(CancelInvoke, ACallDueInTheSameFrameIsDroppedWhenAnEarlierOneCancelsIt) {
    World world;
    Recorder& recorder = world.createObject("recorder").addComponent<Recorder>();
    Canceller& canceller = world.createObject("canceller").addComponent<Canceller>();
    canceller.target = &recorder;
    // Both fall due in the same frame, the cancelling one first.
    canceller.invoke<&Canceller::CancelTarget>(0.1f);
    recorder.invoke<&Recorder::Ping>(0.1f);
    recorder.invoke<&Recorder::Ping>(1.0f);
    testsupport::stepSeconds(world, 2.0);
    EXPECT_EQ(recorder.pings, 0);
}

TEST(CancelInvoke, LeavesTheBehavioursTimedSequencesRunning) {
    World world;
    Canceller& canceller = world.createObject("canceller").addComponent<Canceller>();
    canceller.startSequence(canceller.everyTenthOfASecond());
    canceller.cancelInvoke();
    testsupport::stepSeconds(world, 0.55);
    EXPECT_EQ(canceller.sequenceSteps, 6) << "at 0, 0.1, ... 0.5 s";
}

} // namespace
