/*
 * Checks the mission holder, which keeps the current text and target and copies the text to a
 * label when it has one. The singleton pointer is set as soon as the object is built, but the
 * label is filled only when the first frame starts the component.
 */
#include "game/flow/MyQuestManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

namespace {

using testsupport::kFrame;

class QuestManagerTest : public ::testing::Test {
protected:
    // Passing false leaves questTextDisplay unset, to check that both the start and UpdateQuest
    // cope without a label.
    void build(bool withLabel) {
        world.build([&] {
            quest = &world.createObject("QuestManager").addComponent<MyQuestManager>();
            quest->quest_ = "Go to the laptop";
            if (withLabel) {
                label = &world.createObject("QuestText").addComponent<ui::TextLabel>();
                quest->questTextDisplay = label;
            }
        });
    }
    eng::World world;
    MyQuestManager* quest = nullptr;
    ui::TextLabel* label = nullptr;
};

TEST_F(QuestManagerTest, ShowsTheFirstTextAtTheStart) {
    build(true);
    EXPECT_EQ(MyQuestManager::ins, quest);
    EXPECT_EQ(label->text, "");
    world.step(kFrame);
    EXPECT_EQ(label->text, "Go to the laptop");
}

TEST_F(QuestManagerTest, UpdateQuestWritesTheTextAndTheLabel) {
    build(true);
    world.step(kFrame);
    quest->UpdateQuest("Order one type of Fridge Item");
    EXPECT_EQ(quest->quest_, "Order one type of Fridge Item");
    EXPECT_EQ(label->text, "Order one type of Fridge Item");
    // Spoils the label alone; UpdateUI must restore it from quest_, which shows that the stored
    // text is the source and the label a copy.
    label->text = "scribbled";
    quest->UpdateUI();
    EXPECT_EQ(label->text, "Order one type of Fridge Item");
}

TEST_F(QuestManagerTest, UpdateQuestPositionSetsTheTarget) {
    build(true);
    eng::SceneObject& laptop = world.createObject("Laptop");
    quest->UpdateQuestPosition(laptop);
    EXPECT_EQ(quest->currentQuestPosition.get(), &laptop);
}

TEST_F(QuestManagerTest, AMissingLabelOnlyKeepsTheText) {
    build(false);
    world.step(kFrame);
    quest->UpdateQuest("Stock the shelf");
    EXPECT_EQ(quest->quest_, "Stock the shelf");
}

} // namespace
