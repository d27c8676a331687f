/*
 * Turns a camera towards tagged boxes and checks which one lights up and which hint badge goes
 * with it. A test places its boxes, then calls lookAt, which steps one frame so that the look
 * component can find what is ahead and react. Its reaction is read in three places: the outline of
 * the object, the badges held by the manager, and highlighted(). The last test needs no camera or
 * frames, since it calls the two hook functions directly.
 */
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/interaction/InteractableHighlight.h"
#include "game/interaction/MyPickorderboxpanel.h"
#include "game/interaction/MyPlayerRaycastAction_.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::kFrame;

// The player's camera at the origin, the look highlighter, and the three hint badges.
class LookHighlightTest : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world.build([&] {
            manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager->Coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
            // The badges start hidden, so one that is found shown was switched on by the look
            // component or by the test itself.
            manager->Tap_badge = hidden("Tap_badge");
            manager->Opendoor = hidden("Opendoor");
            manager->Dropbox = hidden("Dropbox");
            eye = &world.createObject("PlayerCamera");
            eye->setTag("MainCamera");
            eye->addComponent<eng::Camera>();
            look = &world.createObject("Look").addComponent<MyPlayerRaycastAction_>();
            // Only objects with one of these tags can be highlighted. A test can narrow the list,
            // as the one with the unlisted door does.
            look->targetTags = {"Sodapriceset", "Milkpriceset", "Crackerzpriceset", "Shopclosedbadge",
                                "Shopdoors",    "Trashbox",     "Checkoutcounter"};
        });
        world.step(kFrame);
    }
    eng::SceneObject& hidden(const std::string& name) {
        eng::SceneObject& object = world.createObject(name);
        object.setActive(false);
        return object;
    }
    // A one-unit box at `position` with its outline off.
    eng::SceneObject& thing(const std::string& tag, eng::Vec3 position, bool withOutline = true) {
        eng::SceneObject& object = world.createObject(tag + "Object");
        object.setTag(tag);
        object.setPosition(position);
        object.addComponent<physics::BoxCollider>();
        if (withOutline) object.addComponent<outline::Outline>().setEnabled(false);
        return object;
    }
    // The highlight changes only while a frame runs, so a test that turns the camera without this
    // step would read the old state.
    void lookAt(eng::Vec3 target) {
        eye->lookAt(target);
        world.step(kFrame);
    }
    // The object must have an Outline, because the result of getComponent is used without a check.
    // Things made with withOutline set to false cannot be passed here.
    static bool lit(const eng::SceneObject& object) {
        return object.getComponent<outline::Outline>()->enabled();
    }
    bool shown(const eng::ObjectRef& badge) const { return badge->activeSelf(); }

    // The world must stay declared before the physics, which is built from it; members are
    // constructed in this order and destroyed in reverse.
    eng::World world;
    physics::PhysicsWorld physics{world};
    MySuperMarketGameManager* manager = nullptr;
    eng::SceneObject* eye = nullptr;
    MyPlayerRaycastAction_* look = nullptr;
};

// Both tags share the tap badge, so the order inside the frame matters: putting out the left box
// hides that badge, and lighting the right one must come afterwards or the badge would end up
// hidden. The boxes sit four units apart, so the look meets one at a time.
TEST_F(LookHighlightTest, SwitchingBetweenTwoBadgesInOneFrame) {
    eng::SceneObject& left = thing("Sodapriceset", {-2, 0, 5});
    eng::SceneObject& right = thing("Milkpriceset", {2, 0, 5});
    lookAt(left.position());
    EXPECT_TRUE(lit(left));
    EXPECT_TRUE(shown(manager->Tap_badge));

    lookAt(right.position());
    EXPECT_FALSE(lit(left));
    EXPECT_TRUE(lit(right));
    EXPECT_TRUE(shown(manager->Tap_badge));
    EXPECT_EQ(look->highlighted(), &right);
}

// The component acts when its target changes, not on each frame. The badge hidden by hand
// therefore stays hidden for ten frames, while the outline stays lit.
TEST_F(LookHighlightTest, HoldingTheLookChangesNothingAfterTheFirstFrame) {
    eng::SceneObject& badge = thing("Shopclosedbadge", {0, 0, 5});
    lookAt(badge.position());
    ASSERT_TRUE(shown(manager->Tap_badge));
    manager->Tap_badge->setActive(false); // were the hint shown again, this would undo it
    testsupport::stepFrames(world, 10);
    EXPECT_FALSE(shown(manager->Tap_badge));
    EXPECT_TRUE(lit(badge));
}

TEST_F(LookHighlightTest, LookingAwayPutsTheHighlightOut) {
    struct Case {
        const char* name;
        eng::Vec3 lookTarget;
    };
    eng::SceneObject& badge = thing("Crackerzpriceset", {0, 0, 5});
    thing("Untagged", {0, 0, -5}); // a wall behind the player
    // Each case begins by lighting the badge again and then loses it in a different way: nothing
    // ahead, something ahead without a listed tag, or the badge itself beyond reach.
    for (const Case& c : {Case{"empty space", {0, 10, 0}}, Case{"an untagged wall", {0, 0, -5}},
                          Case{"too far", {0, 0, 50}}}) {
        SCOPED_TRACE(c.name);
        lookAt(badge.position());
        // Looking at this badge does not show the door hint, so it is switched on by hand to prove
        // that looking away hides it too.
        manager->Opendoor->setActive(true);
        ASSERT_TRUE(lit(badge));
        // The direction from the origin is the same for z = 5 and z = 50, so only the distance
        // puts the highlight out. The badge is not moved back, which is why this case has to stay
        // last.
        if (std::string(c.name) == "too far") badge.setPosition({0, 0, 50});
        lookAt(c.lookTarget);
        EXPECT_FALSE(lit(badge));
        EXPECT_FALSE(shown(manager->Tap_badge));
        EXPECT_FALSE(shown(manager->Opendoor));
        EXPECT_EQ(look->highlighted(), nullptr);
    }
}

// Having a listed tag is enough to become the target, but the hint depends on the outline. Code
// that reads highlighted() can therefore get an object that shows no sign of it.
TEST_F(LookHighlightTest, ATargetWithoutOutlineIsHeldButShowsNothing) {
    eng::SceneObject& plain = thing("Sodapriceset", {0, 0, 5}, false);
    lookAt(plain.position());
    EXPECT_EQ(look->highlighted(), &plain);
    EXPECT_FALSE(shown(manager->Tap_badge));
}

TEST_F(LookHighlightTest, AnUnlistedTagIsNotHighlighted) {
    look->targetTags = {"Sodapriceset"};
    // This tag is in the fixture's list, so the narrowed list is the only reason that the door
    // stays dark.
    eng::SceneObject& door = thing("Shopdoors", {0, 0, 5});
    lookAt(door.position());
    EXPECT_FALSE(lit(door));
    EXPECT_EQ(look->highlighted(), nullptr);
}

TEST_F(LookHighlightTest, TheDoorShowsItsHint) {
    eng::SceneObject& door = thing("Shopdoors", {0, 0, 5});
    lookAt(door.position());
    EXPECT_TRUE(lit(door));
    EXPECT_TRUE(shown(manager->Opendoor));
    EXPECT_FALSE(shown(manager->Tap_badge));
}

// The hint needs the right marker under the right key: soda under kPro, milk under kPro_, crackers
// under kProduct. The second case shows that some other text under kPro is not enough, and the
// last that the milk marker does not count under the crackers key.
TEST_F(LookHighlightTest, TheTrashBoxOffersTheDropOnlyOnceABoxWasEmptied) {
    struct Case {
        std::string_view key;
        std::string_view value;
        bool drop;
    };
    for (const Case& c :
         {Case{prefs::kPro, "", false}, Case{prefs::kPro, prefs::kSodaMarkerAfterCrackerz, false},
          Case{prefs::kPro, prefs::kSodaBoxEmptied, true}, Case{prefs::kPro_, prefs::kMilkBoxEmptied, true},
          Case{prefs::kProduct, prefs::kCrackerzBoxEmptied, true},
          Case{prefs::kProduct, prefs::kMilkBoxEmptied, false}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::string(c.value));
        // All three keys are cleared first, because a marker left by an earlier case would offer
        // the drop by itself.
        for (std::string_view key : {prefs::kPro, prefs::kPro_, prefs::kProduct})
            store().setString(key, "");
        store().setString(c.key, c.value);
        eng::SceneObject& trash = thing("Trashbox", {0, 0, 5});
        lookAt(trash.position());
        EXPECT_TRUE(lit(trash));
        EXPECT_EQ(shown(manager->Dropbox), c.drop);
        // The old box goes and the camera turns away, so the next case meets its trash box as a
        // new target.
        world.destroy(&trash);
        lookAt({0, 10, 0});
    }
}

TEST_F(LookHighlightTest, TheCounterIsLitAndHidesTheDropAndTapHints) {
    eng::SceneObject& counter = thing("Checkoutcounter", {0, 0, 5});
    // All three hints are switched on by hand, so any that is hidden afterwards was hidden by
    // looking at the counter. Looking at nothing would have hidden the door hint as well.
    manager->Tap_badge->setActive(true);
    manager->Dropbox->setActive(true);
    manager->Opendoor->setActive(true);
    lookAt(counter.position());
    EXPECT_TRUE(lit(counter));
    EXPECT_FALSE(shown(manager->Tap_badge));
    EXPECT_FALSE(shown(manager->Dropbox));
    EXPECT_TRUE(shown(manager->Opendoor)) << "the hint step leaves the door hint alone";
}

// --- the first-person kit's hook ----------------------------------------------------------------

TEST(InteractableHighlight, LightsTheOutlineAndShowsThePickPanel) {
    eng::World world;
    eng::SceneObject& box = world.createObject("SodaBox");
    auto& outline = box.addComponent<outline::Outline>();
    outline.setEnabled(false);
    eng::SceneObject& panel = world.createObject("PickPanel");
    panel.setActive(false);
    box.addComponent<MyPickorderboxpanel>().Pick_product_panel = panel;

    // No frame is stepped between the hook calls and the checks, so both hooks must change the
    // outline and the panel at once.
    onInteractableHighlighted(box);
    EXPECT_TRUE(outline.enabled());
    EXPECT_TRUE(panel.activeSelf());
    onInteractableUnhighlighted(box);
    EXPECT_FALSE(outline.enabled());
    EXPECT_FALSE(panel.activeSelf());

    eng::SceneObject& bare = world.createObject("Bare"); // nothing to light: nothing happens
    onInteractableHighlighted(bare);
    onInteractableUnhighlighted(bare);
}

} // namespace
