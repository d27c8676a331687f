/*
 * An emptied box that the player carries is dropped into the trash, and three stored markers
 * decide what the mission does next: send the player for the other box, end the soda and milk
 * stocking, or ask for the crackers price. In each case the hands are freed and the trash box and
 * pick panel are switched off, while the box itself goes at once or a little later. The tests call
 * onTriggerEnter directly, so no physics contact is needed. The markers must be written before
 * that call, because the handler chooses its branch from them.
 */
#include "MissionFixture.h"

#include "game/flow/PrefsKeys.h"
#include "game/flow/TrashDropHandler.h"
#include "game/interaction/MyPickorderboxpanel.h"
#include "platform/engine/Log.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

namespace {

using missiontest::MissionFixture;

constexpr const char* kPickTheNextBox = "Now you have to pick the products box from outside the shop";
constexpr const char* kCrackerzPrice = "Now you have to set the Crackerz products price on Crackerz Rack";

// An emptied box carried by the player, its pick panel shown, and the trash box with its
// indicator and mesh collider switched on, as the placement leaves them.
class TrashDropTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        world.build([&] {
            carrier = &player->addComponent<fpkit::Carrier>();
            world.createObject("HoldPoint", camera);
            box = &world.createObject("Box");
            // The reference turns false once the box is destroyed. The raw box pointer does not,
            // so it must not be used after a drop.
            boxRef = box;
            carried = &box->addComponent<fpkit::Interactable>();
            handlerOnBox = &box->addComponent<TrashDropHandler>();
            handlerOnBox->mySuperMarketGameManager = manager;
            pickPanel = &world.createObject("PickPanel");
            box->addComponent<MyPickorderboxpanel>().Pick_product_panel = *pickPanel;
            trash = &world.createObject("Trash");
            trash->setTag("Trashbox");
            indicatorChild = &world.createObject("TrashIndicator", trash);
            trashCollider = &trash->addComponent<physics::MeshCollider>();
            other = &world.createObject("Shelf");
            otherCollider = &other->addComponent<physics::MeshCollider>();
        });
        world.step(missiontest::kFrame);
        ASSERT_TRUE(carrier->pickUp(*carried));
        // A known text and target are set here, so that the tests can tell a drop that changes
        // them from one that leaves them alone.
        quest->UpdateQuest("Drop the empty box into trash box");
        quest->currentQuestPosition = *trash;
    }
    // All three markers are written each time, with an empty string for one that is not set, so a
    // test states its whole case in one call.
    void markers(const char* pro, const char* pro_, const char* product) {
        store().setString(prefs::kPro, pro);
        store().setString(prefs::kPro_, pro_);
        store().setString(prefs::kProduct, product);
    }
    bool boxAlive() const { return static_cast<bool>(boxRef); }
    // This is checked right after the drop, before another frame runs. The hands must be free even
    // in the case where the box still exists for a moment.
    void expectThrownAway() {
        EXPECT_EQ(carrier->carried(), nullptr) << "the hands are free";
        EXPECT_FALSE(trashCollider->enabled());
        EXPECT_FALSE(indicatorChild->activeSelf());
        EXPECT_FALSE(pickPanel->activeSelf());
    }

    fpkit::Carrier* carrier = nullptr;
    eng::SceneObject* box = nullptr;
    eng::ObjectRef boxRef;
    fpkit::Interactable* carried = nullptr;
    TrashDropHandler* handlerOnBox = nullptr;
    eng::SceneObject* pickPanel = nullptr;
    eng::SceneObject* trash = nullptr;
    eng::SceneObject* indicatorChild = nullptr;
    physics::MeshCollider* trashCollider = nullptr;
    eng::SceneObject* other = nullptr;
    physics::MeshCollider* otherCollider = nullptr;
};

TEST_F(TrashDropTest, AnythingButTheTrashBoxIsIgnored) {
    // With both markers set, a drop accepted by mistake would end the stocking and show the
    // congratulations panel, so a wrong match cannot go unnoticed.
    markers("sodacanbox", "milkbox", "");
    // The lower-case "trashbox" shows that the tag must match "Trashbox" in case as well.
    for (const char* tag : {"Untagged", "Player", "trashbox", "Sodapriceset"}) {
        SCOPED_TRACE(tag);
        other->setTag(tag);
        handlerOnBox->onTriggerEnter(*otherCollider);
        world.step(missiontest::kFrame);
        EXPECT_TRUE(boxAlive());
        EXPECT_EQ(carrier->carried(), carried);
        EXPECT_TRUE(otherCollider->enabled());
        EXPECT_FALSE(isShown(manager->Congrats_panel));
        EXPECT_EQ(quest->quest_, "Drop the empty box into trash box");
    }
}

// The soda box first, or the milk box first: only one marker is set at the first drop.
class FirstBoxDropTest : public TrashDropTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstBoxDropTest, SendsThePlayerForTheOtherBox) {
    // The parameter is a C string, so it is copied into a std::string to make == compare the text
    // and not the address.
    const std::string marker = GetParam();
    // For "pro" the markers are "sodacanbox" and empty, for "pro_" they are empty and "milkbox".
    // Either way one of the two is missing, and both runs must end alike.
    markers(marker == "pro" ? "sodacanbox" : "", marker == "pro_" ? "milkbox" : "", "");
    handlerOnBox->onTriggerEnter(*trashCollider);
    expectThrownAway();
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_EQ(quest->quest_, kPickTheNextBox);
    EXPECT_EQ(target(), trash) << "the target is not moved";
    EXPECT_FALSE(isShown(manager->Congrats_panel));
    // A single frame is enough here, unlike the drop of the second box, which leaves its box alive
    // for 0.2 s.
    world.step(missiontest::kFrame);
    EXPECT_FALSE(boxAlive()) << "destroyed at once";
}

INSTANTIATE_TEST_SUITE_P(EitherBoxFirst, FirstBoxDropTest, ::testing::Values("pro", "pro_"));

TEST_F(TrashDropTest, TheSecondBoxEndsTheSodaAndMilkStocking) {
    // The sink has to exist before the drop in order to catch the message that the handler's call
    // logs.
    eng::CapturingLogSink log;
    markers("sodacanbox", "milkbox", "");
    handlerOnBox->onTriggerEnter(*trashCollider);
    expectThrownAway();
    EXPECT_TRUE(isShown(manager->Congrats_panel));
    // Only the colliders of the soda and milk price badges come on. The crackers badges stay off,
    // as their price is not due yet.
    for (const eng::ObjectRef& badge : manager->Price_badges)
        EXPECT_TRUE(colliderOn(badge));
    for (const eng::ObjectRef& badge : manager->CrackerzPrice_badges)
        EXPECT_FALSE(colliderOn(badge));
    EXPECT_EQ(target(), manager->Price_badges[0].get());
    EXPECT_TRUE(isShown(manager->Cans_destination));
    EXPECT_TRUE(isShown(manager->Milks_destination));
    EXPECT_TRUE(log.contains("complete"));
    EXPECT_EQ(quest->quest_, "Drop the empty box into trash box") << "the text stays";
    EXPECT_FALSE(isShown(manager->Mission_panel));
    EXPECT_EQ(world.time().timeScale, 1.0f);

    // The checks at 0.15 s and at 0.15 + 0.1 = 0.25 s enclose the delay of 0.2 s.
    runSeconds(0.15);
    EXPECT_TRUE(boxAlive());
    runSeconds(0.1);
    EXPECT_FALSE(boxAlive()) << "destroyed 0.2 s later";
}

TEST_F(TrashDropTest, TheCrackersBoxLeadsToTheCrackersPrice) {
    // After the crackers placement the soda marker no longer reads "sodacanbox".
    markers("sodacanbox_change", "milkbox", "crackerzbox");
    // The milk marker is still set, but the changed soda marker rules out the end of the stocking,
    // so "crackerzbox" decides and no congratulations panel may appear.
    handlerOnBox->onTriggerEnter(*trashCollider);
    expectThrownAway();
    EXPECT_FALSE(isShown(manager->Congrats_panel));
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_TRUE(isShown(manager->Crackerz_destination));
    EXPECT_EQ(quest->quest_, kCrackerzPrice);
    EXPECT_EQ(target(), manager->CrackerzPrice_badges[0].get());
    // The mirror image of the soda and milk case: now the crackers badges react and the other
    // price badges do not.
    for (const eng::ObjectRef& badge : manager->CrackerzPrice_badges)
        EXPECT_TRUE(colliderOn(badge));
    for (const eng::ObjectRef& badge : manager->Price_badges)
        EXPECT_FALSE(colliderOn(badge));
    // The quest text is right at once, but the label is read only after 7 s. That is ample for its
    // 64 characters at the typewriter's 0.06 s each, which take 63 x 0.06 = 3.78 s from first to
    // last.
    runSeconds(7.0);
    EXPECT_EQ(label->text, kCrackerzPrice);
    EXPECT_FALSE(boxAlive());
}

} // namespace
