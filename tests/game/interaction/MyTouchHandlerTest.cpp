/*
 * Checks how a press or a beginning touch turns into a message on the object under it. A test sets
 * the pointer or touch state and steps a frame; the handler then looks from its camera through
 * that point, takes the nearest collider within reach, and sends the message for its tag if the
 * outline is lit. A TapProbe on each target notes what arrives. The fixture supplies a main
 * camera, while the last two tests build worlds with a different camera or none.
 */
#include "game/interaction/MyTouchHandler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::kFrame;
// A tap here runs straight along the camera's axis, where the tests line up their boxes.
const eng::Vec2 kCentre{640.0f, 360.0f};
const eng::Vec2 kCorner{20.0f, 20.0f}; // nothing there

// Receives every tap message the price router and the sign would get, and notes them.
class TapProbe : public eng::Cloneable<TapProbe, eng::Behaviour> {
public:
    ENG_CLASS_INFO
    std::vector<std::string> received;
    // Each method notes its own name, so the list shows which messages came, in what order and how
    // often.
    void OnSodaPriceBadgeTouched() { received.emplace_back("OnSodaPriceBadgeTouched"); }
    void OnMilkbadgeTouched() { received.emplace_back("OnMilkbadgeTouched"); }
    void OnCrackerzbadgeTouched() { received.emplace_back("OnCrackerzbadgeTouched"); }
    void OnShopClosedbadgeTouched() { received.emplace_back("OnShopClosedbadgeTouched"); }
};

// Messages are sent by name, so each method is registered under the exact text of its message. A
// misspelt name would compile and then simply not be received.
const eng::ClassInfo& TapProbe::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<TapProbe>("TapProbe")
            .operation<&TapProbe::OnSodaPriceBadgeTouched>("OnSodaPriceBadgeTouched")
            .operation<&TapProbe::OnMilkbadgeTouched>("OnMilkbadgeTouched")
            .operation<&TapProbe::OnCrackerzbadgeTouched>("OnCrackerzbadgeTouched")
            .operation<&TapProbe::OnShopClosedbadgeTouched>("OnShopClosedbadgeTouched");
    return info;
}

// A camera at the origin looking along +z, the tap handler, and tappable things in front.
class TouchHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.build([&] {
            eng::SceneObject& cameraObject = world.createObject("PlayerCamera");
            // The handler is given no camera here and depends on this tag to find one.
            cameraObject.setTag("MainCamera");
            cameraObject.addComponent<eng::Camera>();
            handler = &world.createObject("TouchHandler").addComponent<MyTouchHandler>();
        });
        world.step(kFrame);
    }

    // A one-unit box `distance` in front of the camera.
    eng::SceneObject& thing(const std::string& tag, float distance, bool outlined, bool withOutline = true) {
        eng::SceneObject* made = nullptr;
        world.build([&] {
            made = &world.createObject(tag + "Object");
            made->setTag(tag);
            made->setPosition({0, 0, distance});
            made->addComponent<physics::BoxCollider>();
            // Without an outline the value of `outlined` has no effect.
            if (withOutline) made->addComponent<outline::Outline>().setEnabled(outlined);
            made->addComponent<TapProbe>();
        });
        return *made;
    }
    // The object must carry a TapProbe, as everything made by thing() does, because the component
    // is used without a null check.
    static const std::vector<std::string>& received(const eng::SceneObject& object) {
        return object.getComponent<TapProbe>()->received;
    }
    // A press counts only in the frame where it begins. The release and its own frame are needed
    // so that the next click is a new press and not the same one still held.
    void click(eng::Vec2 at) {
        inputs.state().pressPointer(at);
        world.step(kFrame);
        inputs.state().releasePointer();
        world.step(kFrame);
    }

    // The physics and the input system are both built from the world, so it has to be declared
    // before them.
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
    MyTouchHandler* handler = nullptr;
};

TEST_F(TouchHandlerTest, EachTaggedObjectGetsItsMessage) {
    struct Case {
        const char* tag;
        const char* message;
    };
    for (const Case& c :
         {Case{"Sodapriceset", "OnSodaPriceBadgeTouched"}, Case{"Milkpriceset", "OnMilkbadgeTouched"},
          Case{"Crackerzpriceset", "OnCrackerzbadgeTouched"},
          Case{"Shopclosedbadge", "OnShopClosedbadgeTouched"}}) {
        SCOPED_TRACE(c.tag);
        eng::SceneObject& badge = thing(c.tag, 5, true);
        click(kCentre);
        // Comparing the whole list proves that exactly one message came and that no other method
        // was called.
        EXPECT_EQ(received(badge), std::vector<std::string>{c.message});
        // The next badge takes the same place, so this one is destroyed and a frame is run first;
        // otherwise two colliders would compete for the tap.
        world.destroy(&badge);
        world.step(kFrame);
    }
}

TEST_F(TouchHandlerTest, TheCheckoutCounterMessageHasNoReceiver) {
    // The probe has no method for this message, so the line in the log is the only trace that the
    // handler sent it. The sink must exist before the click to catch it.
    eng::CapturingLogSink log;
    thing("Checkoutcounter", 5, true);
    click(kCentre);
    EXPECT_TRUE(log.contains("SendMessage OnCheckoutcounterTouched has no receiver!"));
}

TEST_F(TouchHandlerTest, OnlyALitOutlineMakesATapCount) {
    struct Case {
        const char* name;
        bool withOutline;
        bool outlined;
        bool counts;
    };
    // A switched-off outline and a missing one are treated alike: the tag matches and the collider
    // is hit, yet nothing is sent.
    for (const Case& c : {Case{"lit", true, true, true}, Case{"off", true, false, false},
                          Case{"no outline", false, false, false}}) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& badge = thing("Sodapriceset", 5, c.outlined, c.withOutline);
        click(kCentre);
        EXPECT_EQ(received(badge).size(), c.counts ? 1u : 0u);
        world.destroy(&badge);
        world.step(kFrame);
    }
}

TEST_F(TouchHandlerTest, ADisabledColliderLetsTheTapThroughToWhatIsBehind) {
    eng::SceneObject& front = thing("Sodapriceset", 4, true);
    // The front box keeps its lit outline and a valid tag, so the disabled collider is the only
    // thing that lets the tap pass on to the box at 8.
    front.getComponent<physics::BoxCollider>()->setEnabled(false);
    eng::SceneObject& behind = thing("Milkpriceset", 8, true);
    click(kCentre);
    EXPECT_TRUE(received(front).empty());
    EXPECT_EQ(received(behind), std::vector<std::string>{"OnMilkbadgeTouched"});
}

TEST_F(TouchHandlerTest, ACloserColliderTakesTheTap) {
    struct Case {
        const char* closerTag;
        bool closerOutlined;
        size_t closerMessages;
    };
    // An untagged wall, a badge that is not looked at, and a lit one.
    for (const Case& c :
         {Case{"Untagged", true, 0}, Case{"Crackerzpriceset", false, 0}, Case{"Crackerzpriceset", true, 1}}) {
        SCOPED_TRACE(c.closerTag);
        // The nearest collider decides the tap whether or not it can use it. A box at 3 without a
        // known tag, or with its outline off, still blocks the badge at 6, and the tap is lost.
        eng::SceneObject& closer = thing(c.closerTag, 3, c.closerOutlined);
        eng::SceneObject& badge = thing("Sodapriceset", 6, true);
        click(kCentre);
        EXPECT_TRUE(received(badge).empty());
        EXPECT_EQ(received(closer).size(), c.closerMessages);
        world.destroy(&closer);
        world.destroy(&badge);
        world.step(kFrame);
    }
}

// The badge stands at 20, outside a reach of 10 and inside one of 100. The limit is changed
// between clicks, so it must be read at each tap and not once at the start.
TEST_F(TouchHandlerTest, ATapReachesNoFurtherThanTheMaximumDistance) {
    eng::SceneObject& badge = thing("Sodapriceset", 20, true);
    handler->maxRaycastDistance = 10;
    click(kCentre);
    EXPECT_TRUE(received(badge).empty());
    handler->maxRaycastDistance = 100;
    click(kCentre);
    EXPECT_EQ(received(badge).size(), 1u);
}

// The pointer and the touches are read separately, and one does not cancel the other. When both
// begin in the same frame at the same place, the badge gets two messages.
TEST_F(TouchHandlerTest, APressThatIsAlsoABeginningTouchCountsTwice) {
    eng::SceneObject& badge = thing("Sodapriceset", 5, true);
    inputs.state().pressPointer(kCentre);
    inputs.state().beginTouch(1, kCentre);
    world.step(kFrame);
    EXPECT_EQ(received(badge).size(), 2u);
    world.step(kFrame); // held: neither counts again
    EXPECT_EQ(received(badge).size(), 2u);
}

TEST_F(TouchHandlerTest, OnlyTheFirstTouchIsReadAndOnlyAsItBegins) {
    eng::SceneObject& badge = thing("Sodapriceset", 5, true);
    inputs.state().beginTouch(1, kCorner);
    world.step(kFrame);
    // The first finger is still down in the corner, so this touch is the second one and is not
    // read, although it begins right on the badge.
    inputs.state().beginTouch(2, kCentre); // a second finger on the badge
    world.step(kFrame);
    EXPECT_TRUE(received(badge).empty());

    // A touch counts at the place where it begins, so sliding onto the badge later sends nothing.
    inputs.state().moveTouch(1, kCentre); // the first finger slides onto it
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_TRUE(received(badge).empty());

    // Both fingers are lifted and two frames run before a new touch begins. Touch 3 is then the
    // first one, whatever its id, and it counts.
    inputs.state().endTouch(1);
    inputs.state().endTouch(2);
    world.step(kFrame);
    world.step(kFrame);
    inputs.state().beginTouch(3, kCentre);
    world.step(kFrame);
    EXPECT_EQ(received(badge).size(), 1u);
}

TEST(TouchHandlerCamera, WithoutAMainCameraTheSceneCameraIsKept) {
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
    eng::SceneObject* badge = nullptr;
    world.build([&] {
        eng::SceneObject& cameraObject = world.createObject("LaptopCamera"); // not the main camera
        auto& sceneCamera = cameraObject.addComponent<eng::Camera>();
        // The camera is assigned by hand, as a scene would do it, and no object carries the main
        // camera tag. The handler must keep this camera instead of replacing it with nothing.
        world.createObject("TouchHandler").addComponent<MyTouchHandler>().camera = &sceneCamera;
        badge = &world.createObject("Badge");
        badge->setTag("Shopclosedbadge");
        badge->setPosition({0, 0, 5});
        badge->addComponent<physics::BoxCollider>();
        // An outline is enabled when it is added, so this badge is ready to be tapped with no
        // further step.
        badge->addComponent<outline::Outline>();
        badge->addComponent<TapProbe>();
    });
    world.step(kFrame);
    inputs.state().pressPointer(kCentre);
    world.step(kFrame);
    EXPECT_EQ(badge->getComponent<TapProbe>()->received.size(), 1u);
}

TEST(TouchHandlerCamera, WithoutAnyCameraTapsDoNothing) {
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
    eng::SceneObject* badge = nullptr;
    world.build([&] {
        world.createObject("TouchHandler").addComponent<MyTouchHandler>();
        // Where a camera at the origin would look: a default view would reach it.
        badge = &world.createObject("Badge");
        badge->setTag("Shopclosedbadge");
        badge->setPosition({0, 0, 5});
        badge->addComponent<physics::BoxCollider>();
        badge->addComponent<outline::Outline>();
        badge->addComponent<TapProbe>();
    });
    world.step(kFrame);
    // The sink is created after the first frame, so it holds only what the taps cause. The pointer
    // and the touch are both tried, since each goes its own way through the handler.
    eng::CapturingLogSink log;
    inputs.state().pressPointer(kCentre);
    world.step(kFrame);
    inputs.state().beginTouch(3, kCentre);
    world.step(kFrame);
    EXPECT_TRUE(badge->getComponent<TapProbe>()->received.empty());
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
