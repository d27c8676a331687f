/*
 * Checks what a checkpoint does when something enters its trigger, using the mission fixture's
 * manager, quest holder and typewriter. Most tests call onTriggerEnter directly, with no physics
 * world, so entries happen exactly when the test says; the last one moves the player into the
 * volume through physics. An accepted entry acts at once, by showing the next destination, opening
 * the laptop screen or starting the customers, and then a short closing wait ends with the
 * checkpoint switching itself off. The two flags given to addCheckpoint choose between the laptop
 * and the counter behaviour.
 */
#include "MissionFixture.h"

#include "game/flow/MyCheckPoints.h"
#include "game/flow/PrefsKeys.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

using missiontest::MissionFixture;

class CheckpointTest : public MissionFixture {
protected:
    // A checkpoint with its trigger volume; started, so it knows the singletons.
    MyCheckPoints& addCheckpoint(bool screen, bool customers, eng::SceneObject* next = nullptr) {
        MyCheckPoints* checkpoint = nullptr;
        world.build([&] {
            eng::SceneObject& object = world.createObject("Checkpoint");
            object.addComponent<physics::BoxCollider>().isTrigger = true;
            checkpoint = &object.addComponent<MyCheckPoints>();
            checkpoint->screen = screen;
            checkpoint->coustomers_active = customers;
            // Without a next destination this reference stays empty, and the entry must still
            // work; most tests here rely on that.
            checkpoint->Next_Destination = next;
        });
        // The singletons are taken at the start, which happens in this frame. Firing a checkpoint
        // before it would find them unset.
        world.step(missiontest::kFrame);
        return *checkpoint;
    }
    // A collider on an object with the given tag, as the one that walks in.
    physics::BoxCollider& visitor(const std::string& tag) {
        eng::SceneObject& object = world.createObject("Visitor");
        object.setTag(tag);
        return object.addComponent<physics::BoxCollider>();
    }
};

TEST_F(CheckpointTest, TakesTheSingletonsWhenItStarts) {
    MyCheckPoints& checkpoint = addCheckpoint(false, false);
    EXPECT_EQ(checkpoint.Manager.get(), manager);
    EXPECT_EQ(checkpoint.Q_Manager.get(), quest);
    EXPECT_EQ(checkpoint.myUiTypeWritter.get(), typewriter);
}

// An accepted entry is checked in two stages: the next destination and the collider change within
// the call itself, while the checkpoint's object goes inactive later, within the half second that
// follows. The lower-case tag shows that the comparison respects case.
TEST_F(CheckpointTest, OnlyThePlayerFiresIt) {
    struct Case {
        const char* tag;
        bool fires;
    };
    for (const Case& c :
         {Case{"Player", true}, Case{"Customer", false}, Case{"Untagged", false}, Case{"player", false}}) {
        SCOPED_TRACE(c.tag);
        // Fresh objects for each tag keep an accepted entry in one round from affecting the next.
        eng::SceneObject& next = hidden("Next");
        MyCheckPoints& checkpoint = addCheckpoint(false, false, &next);
        checkpoint.onTriggerEnter(visitor(c.tag));
        EXPECT_EQ(next.activeSelf(), c.fires);
        EXPECT_EQ(checkpoint.finishing(), c.fires);
        EXPECT_EQ(checkpoint.object().getComponent<physics::BoxCollider>()->enabled(), !c.fires);
        runSeconds(0.5);
        EXPECT_EQ(checkpoint.object().activeSelf(), !c.fires);
    }
}

TEST_F(CheckpointTest, ClosesAfterThreeTenthsAndIgnoresASecondEntryMeanwhile) {
    MyCheckPoints& checkpoint = addCheckpoint(true, false);
    checkpoint.onTriggerEnter(*playerCollider);
    EXPECT_EQ(quest->quest_, "Order one box of Sodacan");

    // Overwrites the text and the count with values that a second accepted entry would replace, so
    // that the entry being ignored can be seen. The collider being off does not protect against it
    // here, since the test calls the handler directly.
    quest->quest_ = "marker";
    manager->Count = 7;
    runSeconds(0.2);
    checkpoint.onTriggerEnter(*playerCollider);
    EXPECT_EQ(quest->quest_, "marker") << "a second entry during the closing wait does nothing";
    EXPECT_EQ(manager->Count, 7);
    EXPECT_TRUE(checkpoint.object().activeSelf());

    // 0.2 and 0.15 make 0.35 seconds, just past the 0.3 wait. Had the second entry restarted the
    // wait, it would run until 0.5 and the checkpoint would still be active here.
    runSeconds(0.15);
    EXPECT_FALSE(checkpoint.object().activeSelf());
    EXPECT_FALSE(checkpoint.finishing());
}

TEST_F(CheckpointTest, TheClosingWaitHoldsWhileTimeStands) {
    MyCheckPoints& checkpoint = addCheckpoint(false, false);
    checkpoint.onTriggerEnter(*playerCollider);
    // Two seconds of frames at zero scale must use up none of the wait, which then completes in
    // 0.35 seconds once time runs again.
    world.setTimeScale(0.0f);
    runSeconds(2.0);
    EXPECT_TRUE(checkpoint.object().activeSelf());
    world.setTimeScale(1.0f);
    runSeconds(0.35);
    EXPECT_FALSE(checkpoint.object().activeSelf());
}

TEST_F(CheckpointTest, ArmedAgainItFiresAgain) {
    MyCheckPoints& checkpoint = addCheckpoint(false, true);
    checkpoint.onTriggerEnter(*playerCollider);
    runSeconds(0.35);
    manager->Count = 3;
    // Closing leaves both the object and its collider off, so arming a checkpoint again means
    // switching on both. The count of 3 set above falls to 0 only if this second entry is
    // accepted.
    checkpoint.object().setActive(true);
    checkpoint.object().getComponent<physics::BoxCollider>()->setEnabled(true);
    checkpoint.onTriggerEnter(*playerCollider);
    EXPECT_EQ(manager->Count, 0);
}

TEST_F(CheckpointTest, TheLaptopAsksForCrackersOnceTheMilkBoxWasEmptied) {
    struct Case {
        const char* pro;
        const char* pro_;
        const char* expected;
    };
    // What decides the order text is kPro_: with milkbox there it asks for Crackerz, whether or
    // not kPro has a value. A soda box in kPro alone still asks for Sodacan.
    for (const Case& c :
         {Case{"", "", "Order one box of Sodacan"}, Case{"sodacanbox", "", "Order one box of Sodacan"},
          Case{"", "milkbox", "Order one box of Crackerz"},
          Case{"sodacanbox_change", "milkbox", "Order one box of Crackerz"}}) {
        SCOPED_TRACE(c.expected);
        store().setString(prefs::kPro, c.pro);
        store().setString(prefs::kPro_, c.pro_);
        // The previous round left the screen open and the controls hidden, so each round puts the
        // opposite flags back before its entry.
        manager->Screen_cam->setActive(false);
        manager->Screen_panel->setActive(false);
        manager->Controls_panel->setActive(true);
        manager->Mission_panel->setActive(false);
        manager->Count = 2;
        MyCheckPoints& checkpoint = addCheckpoint(true, false);
        checkpoint.onTriggerEnter(*playerCollider);
        EXPECT_EQ(quest->quest_, c.expected);
        EXPECT_TRUE(isShown(manager->Screen_cam));
        EXPECT_TRUE(isShown(manager->Screen_panel));
        EXPECT_FALSE(isShown(manager->Controls_panel));
        EXPECT_TRUE(isShown(manager->Mission_panel));
        EXPECT_EQ(manager->Count, 0);
        runSeconds(6.0);
        EXPECT_EQ(label->text, c.expected) << "the typewriter typed the new text";
    }
}

TEST_F(CheckpointTest, TheCounterShowsEveryCustomerAndStartsTheFirst) {
    std::vector<Customer> customers;
    for (int i = 0; i < 3; ++i) {
        Customer customer = addCustomer("Customer" + std::to_string(i), {-8, 0, -6});
        // Hidden and stopped beforehand, so that being shown and walking can come only from the
        // checkpoint.
        customer.object->setActive(false);
        customer.walker->isMoving = false;
        manager->AddCustomerToArray(*customer.object);
        customers.push_back(customer);
    }
    manager->Count = 2;
    MyCheckPoints& checkpoint = addCheckpoint(false, true);
    checkpoint.onTriggerEnter(*playerCollider);
    EXPECT_EQ(manager->Count, 0);
    // All three customers appear, but just the one at index 0 walks, which matches the count going
    // back from 2 to 0. The other animators have played nothing, so their state name is empty.
    for (size_t i = 0; i < customers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(customers[i].object->activeSelf());
        EXPECT_EQ(customers[i].walker->isMoving, i == 0);
        EXPECT_EQ(customers[i].animator->currentState(), i == 0 ? "walk" : "");
    }
}

TEST_F(CheckpointTest, ACounterWithNobodyWaitingOnlyResetsTheCount) {
    manager->Count = 2;
    MyCheckPoints& checkpoint = addCheckpoint(false, true);
    checkpoint.onTriggerEnter(*playerCollider);
    EXPECT_EQ(manager->Count, 0);
    // The laptop screen staying closed shows that a counter checkpoint does not also run the
    // laptop behaviour.
    EXPECT_FALSE(isShown(manager->Screen_panel));
}

TEST_F(CheckpointTest, ThePlayerWalkingInThroughPhysicsFiresIt) {
    physics::PhysicsWorld physics(world);
    player->setPosition({0, 0, -6});
    eng::SceneObject& next = hidden("Next");
    MyCheckPoints& checkpoint = addCheckpoint(false, false, &next);
    ASSERT_FALSE(next.activeSelf());
    float z = -6.0f;
    // The player moves a quarter unit per frame from -6, a step a float holds exactly, so 20 steps
    // end on -1.0 without drift. Two boxes of side 1 then have their centres 0.5 + 0.5 apart, and
    // touching already counts as entering. The limit at 0 ends the loop if the trigger never
    // fires.
    while (z < 0.0f && !next.activeSelf()) {
        z += 0.25f;
        player->setPosition({0, 0, z});
        world.step(missiontest::kFrame);
    }
    EXPECT_TRUE(next.activeSelf());
    EXPECT_NEAR(z, -1.0f, 0.01f) << "the unit boxes touch at one unit apart";
    EXPECT_TRUE(checkpoint.finishing());
}

} // namespace
