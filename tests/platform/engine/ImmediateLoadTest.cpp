// A scene loaded at once from inside a frame: from a frame step, a start step, a timed sequence
// or a delayed call. The old scene's behaviours go at once; the ones kept alive still get this
// frame's step exactly once; the new scene's behaviours start in the next frame.

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using testsupport::kFrame;
constexpr int kNewScene = 1;

// Counts its frame steps by object name; runs `act` from the step named by `where`.
class Stepper : public eng::Cloneable<Stepper, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    enum class Where { None, Start, Update, Sequence, DelayedCall };

    std::map<std::string, int>* updates = nullptr;
    Where where = Where::None;
    std::function<void()> act;

    void start() override {
        if (where == Where::Start) act();
        if (where == Where::Sequence) startSequence(actNextFrame());
        if (where == Where::DelayedCall) invoke<&Stepper::Act>(0.5f * kFrame);
    }
    void update() override {
        ++(*updates)[object().name()];
        if (where == Where::Update && updates->at(object().name()) == 2) act();
    }
    void Act() { act(); }

private:
    eng::Sequence actNextFrame() {
        co_await eng::nextFrame();
        act();
    }
};

const eng::ClassInfo& Stepper::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Stepper>("Stepper").operation<&Stepper::Act>("Act");
    return info;
}

TEST(ImmediateLoad, FromInsideAFrameKeepsTheFrameStepsSound) {
    struct Case {
        const char* name;
        Stepper::Where where;
    };
    const Case cases[] = {
        {"a frame step", Stepper::Where::Update},
        {"a start step", Stepper::Where::Start},
        {"a timed sequence", Stepper::Where::Sequence},
        {"a delayed call", Stepper::Where::DelayedCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> updates;
        eng::World world;
        world.registerScene(kNewScene, [&](eng::World& w) {
            for (const char* name : {"new1", "new2", "new3"})
                w.createObject(name).addComponent<Stepper>().updates = &updates;
        });
        auto add = [&](const char* name, bool keep) -> Stepper& {
            eng::SceneObject& object = world.createObject(name);
            if (keep) world.keepAlive(object);
            Stepper& stepper = object.addComponent<Stepper>();
            stepper.updates = &updates;
            return stepper;
        };
        // The loader and a kept behaviour sit behind behaviours of the old scene, so that the
        // old scene's removal shifts whatever follows them.
        world.build([&] {
            add("old1", false);
            add("old2", false);
            Stepper& loader = add("loader", true);
            loader.where = c.where;
            loader.act = [&world] { world.loadSceneNow(kNewScene); };
            add("old3", false);
            add("kept", true);
        });
        // The start step loads in the first frame; the others in the second.
        int frames = 0;
        while (world.find("old1") != nullptr && frames < 3) {
            world.step(kFrame);
            ++frames;
        }
        ASSERT_EQ(frames, c.where == Stepper::Where::Start ? 1 : 2);
        EXPECT_EQ(world.find("old3"), nullptr);
        ASSERT_NE(world.find("new1"), nullptr);
        EXPECT_EQ(updates["kept"], frames) << "a kept behaviour steps once in every frame";
        EXPECT_EQ(updates["loader"], frames);
        EXPECT_EQ(updates["new1"], 0) << "the new scene starts in the next frame";

        world.step(kFrame);
        EXPECT_EQ(updates["kept"], frames + 1);
        for (const char* name : {"new1", "new2", "new3"})
            EXPECT_EQ(updates[name], 1) << name;
    }
}

} // namespace
