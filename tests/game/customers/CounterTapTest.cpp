/*
 * Checks which presses tappedThisFrame reports for an object, using a camera and two boxes in line
 * with it. Each box carries a behaviour that asks the question every update and adds to its own
 * counter. A test feeds touches or pointer presses into the input state, steps the world so the
 * updates see them, then reads the counters. Counters are never reset, so tests that run several
 * cases compare against earlier values where a box can gain taps.
 */
#include "game/customers/CounterTap.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Raycast.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::kFrame;
constexpr int kFinger = 1;
const eng::Vec2 kCentre{640.0f, 360.0f};
const eng::Vec2 kCorner{20.0f, 20.0f}; // nothing there

// Counts the frames in which its object is tapped.
class TapCounter : public eng::Cloneable<TapCounter, eng::Behaviour> {
public:
    ENG_CLASS_INFO
    int taps = 0;
    void update() override {
        // A press reported in more than one frame raises the count each time, so holding for ten
        // frames would give 10 instead of 1.
        if (tappedThisFrame(object())) ++taps;
    }
};

const eng::ClassInfo& TapCounter::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<TapCounter>("TapCounter");
    return info;
}

// A camera at the origin looking along +z, a box straight ahead and a bigger one behind it.
class CounterTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.build([&] {
            eng::SceneObject& camera = world.createObject("PlayerCamera");
            camera.setTag("MainCamera");
            camera.addComponent<eng::Camera>();
            // Both boxes are centred on the camera's axis. The near face of the front one is at 4
            // - 0.5 = 3.5 and that of the back one at 8 - 2 = 6, so a ray straight ahead meets the
            // front box first.
            front = &box("Front", 4.0f, 1.0f);
            back = &box("Back", 8.0f, 4.0f);
        });
        world.step(kFrame);
    }
    eng::SceneObject& box(const std::string& name, float distance, float size) {
        eng::SceneObject& object = world.createObject(name);
        object.setPosition({0.0f, 0.0f, distance});
        object.addComponent<physics::BoxCollider>().size = eng::Vec3(size);
        object.addComponent<TapCounter>();
        return object;
    }
    // Dereferences the component unchecked, so pass only objects made by box().
    static int taps(const eng::SceneObject& object) { return object.getComponent<TapCounter>()->taps; }
    void frames(int count) { testsupport::stepFrames(world, count); }

    // Declared before physics and inputs, which hold on to it: members are destroyed in reverse
    // order, so the world goes last.
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
    eng::SceneObject* front = nullptr;
    eng::SceneObject* back = nullptr;
};

TEST_F(CounterTapTest, EveryKindOfPressCountsOnceOnTheNearestObject) {
    struct Case {
        const char* name;
        std::function<void(input::InputState&)> press; // fed, then 10 frames run
        int frontTaps;
    };
    const Case cases[] = {
        {"a finger held across frames", [](input::InputState& in) { in.beginTouch(kFinger, kCentre); }, 1},
        {"a quick tap",
         [](input::InputState& in) {
             // The touch begins and ends before any frame runs, and must still count once.
             in.beginTouch(kFinger, kCentre);
             in.endTouch(kFinger);
         },
         1},
        {"the mouse button held down", [](input::InputState& in) { in.pressPointer(kCentre); }, 1},
        {"a finger beside the objects", [](input::InputState& in) { in.beginTouch(kFinger, kCorner); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int frontBefore = taps(*front);
        const int backBefore = taps(*back);
        c.press(inputs.state());
        frames(10);
        // Clears held fingers and buttons, and the frames after it keep one case's press from
        // running into the next.
        inputs.state().reset();
        frames(2);
        EXPECT_EQ(taps(*front) - frontBefore, c.frontTaps);
        EXPECT_EQ(taps(*back) - backBefore, 0); // hidden behind the front box
    }
}

TEST_F(CounterTapTest, AFingerThatSlidesOntoTheObjectDoesNotTapIt) {
    inputs.state().beginTouch(kFinger, kCorner);
    // This frame uses up the start of the touch at the corner, so the later move brings only a
    // held finger onto the box.
    frames(1);
    inputs.state().moveTouch(kFinger, kCentre);
    frames(5);
    EXPECT_EQ(taps(*front), 0);
}

TEST_F(CounterTapTest, AMouseClickDoesNotCountWhileAFingerRests) {
    inputs.state().beginTouch(kFinger, kCorner);
    frames(2);
    inputs.state().pressPointer(kCentre);
    frames(2);
    EXPECT_EQ(taps(*front), 0);
    // Lifted, the finger leaves the mouse alone again.
    inputs.state().releasePointer();
    inputs.state().endTouch(kFinger);
    // Lets frames pass with nothing pressed, so the next press is a new one.
    frames(3);
    inputs.state().pressPointer(kCentre);
    frames(2);
    EXPECT_EQ(taps(*front), 1);
}

TEST_F(CounterTapTest, ObjectsTheRayCannotSeeAreNotTapped) {
    struct Case {
        const char* name;
        std::function<void()> hideFront;
        std::function<void()> restore;
    };
    const Case cases[] = {
        {"the front box's collider switched off",
         [&] { front->getComponent<physics::BoxCollider>()->setEnabled(false); },
         [&] { front->getComponent<physics::BoxCollider>()->setEnabled(true); }},
        {"the front box on the ignore-raycast layer", [&] { front->setLayer(physics::kIgnoreRaycastLayer); },
         [&] { front->setLayer(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hideFront();
        const int backBefore = taps(*back);
        inputs.state().pressPointer(kCentre);
        frames(1);
        inputs.state().releasePointer();
        frames(1);
        // The tap has to pass through to the back box, which shows that the press itself worked
        // and only the front box was skipped.
        EXPECT_EQ(taps(*back) - backBefore, 1);
        EXPECT_EQ(taps(*front), 0);
        c.restore();
    }
}

TEST_F(CounterTapTest, NoCameraNoTap) {
    // The camera object stays in the world and loses just its tag.
    world.find("PlayerCamera")->setTag("Untagged");
    inputs.state().pressPointer(kCentre);
    frames(2);
    EXPECT_EQ(taps(*front), 0);
}

} // namespace
