/*
 * Checks what a click on a button sets off, both through click() itself and through the press
 * helpers, which find the button and report a status. A click runs two kinds of call: persistent
 * ones, aimed at an operation on a scene object, and runtime listeners given as lambdas. Counters
 * and lambdas write into one shared journal or bump plain ints, so the tests can compare order and
 * count across both kinds. They also fix what happens when the listeners change in mid-click, and
 * which calls survive a copy of the button's object.
 */
#include "Counter.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ButtonTest : ::testing::Test {
    eng::World world;
    // Members are initialised in the order they are declared, so world must stay above the two
    // references built from it.
    eng::SceneObject& buttonObject = world.createObject("Play");
    ui::Button& button = buttonObject.addComponent<ui::Button>();
    std::vector<std::string> journal;

    // The object's name comes back in the journal entry, as in "persistent:First", which lets a
    // test tell two counters apart.
    Counter& counterOn(const char* name) {
        auto& counter = world.createObject(name).addComponent<Counter>();
        counter.journal = &journal;
        return counter;
    }
};

TEST_F(ButtonTest, ClickRunsPersistentCallsThenRuntimeListenersInOrder) {
    Counter& first = counterOn("First");
    Counter& second = counterOn("Second");
    // The two kinds are added alternately on purpose: running them in the order of adding would
    // put runtime:1 at the front of the journal.
    button.onClick.addListener([&] { journal.push_back("runtime:1"); });
    button.onClick.addPersistent<&Counter::Hit>(&first.object());
    button.onClick.addListener([&] { journal.push_back("runtime:2"); });
    button.onClick.addPersistent<&Counter::Hit>(&second.object());

    EXPECT_TRUE(button.click());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"persistent:First", "persistent:Second", "runtime:1", "runtime:2"}));
}

TEST_F(ButtonTest, NotInteractableOrHiddenButtonDoesNotClick) {
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    button.interactable = false;
    EXPECT_FALSE(button.click());
    // click() answers only yes or no, while pressWidget also gives the reason for a refusal.
    EXPECT_EQ(ui::pressWidget(button).status, ui::PressStatus::NotInteractable);

    button.interactable = true;
    buttonObject.setActive(false);
    EXPECT_FALSE(button.click());
    const ui::PressResult hidden = ui::pressWidget(button);
    EXPECT_EQ(hidden.status, ui::PressStatus::Hidden);
    EXPECT_EQ(hidden.reason(), "the widget is hidden");

    buttonObject.setActive(true);
    EXPECT_TRUE(ui::pressWidget(button).pressed());
    // The four refused attempts above must not have reached the listener, so only the last press
    // counts.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressingAnObjectFindsItsButtonBehindAnImage) {
    eng::SceneObject& row = world.createObject("Order");
    // The image goes on first, so a lookup that stopped at the object's first widget would answer
    // NotPressable, as it does for "Picture" below.
    row.addComponent<ui::Image>();
    auto& order = row.addComponent<ui::Button>();
    int clicks = 0;
    order.onClick.addListener([&] { ++clicks; });

    EXPECT_TRUE(ui::pressObject(row).pressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui::pressObject(world.createObject("Empty")).status, ui::PressStatus::NothingThere);
    eng::SceneObject& picture = world.createObject("Picture");
    picture.addComponent<ui::Image>();
    EXPECT_EQ(ui::pressObject(picture).status, ui::PressStatus::NotPressable);
}

TEST_F(ButtonTest, BrokenPersistentCallsAreLoggedAndTheRestStillRun) {
    eng::CapturingLogSink log;
    Counter& counter = counterOn("Menu");
    // Written out by hand as target, component and operation, since addPersistent needs a real
    // member function and could not name one that does not exist.
    button.onClick.persistent.push_back({&counter.object(), "Counter", "Missing"});
    button.onClick.persistent.push_back({&counter.object(), "MenuScripts", "Hit"});
    button.onClick.addPersistent<&Counter::Hit>(nullptr);
    // The one good call comes last, so a hit count of 1 shows that the three broken ones before it
    // did not stop the run.
    button.onClick.addPersistent<&Counter::Hit>(&counter.object());

    button.click();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_TRUE(log.contains("UI event: Counter on \"Menu\" has no operation Missing"));
    EXPECT_TRUE(log.contains("UI event: \"Menu\" has no MenuScripts for MenuScripts.Hit"));
    EXPECT_TRUE(log.contains("UI event: the target of Counter.Hit is missing"));
}

TEST_F(ButtonTest, ListenerAddedDuringAClickRunsFromTheNextClickAndRemovedOneAtOnce) {
    int late = 0;
    int removedRan = 0;
    ui::ListenerId removed = 0;
    bool added = false;
    button.onClick.addListener([&] {
        // Without the flag the second click would add one more listener, and the final count would
        // be 3 instead of 2.
        if (!added) button.onClick.addListener([&] { ++late; });
        added = true;
        // The id is captured by reference and assigned below, before the first click. The second
        // click removes the same id again, which must change nothing.
        button.onClick.removeListener(removed);
    });
    removed = button.onClick.addListener([&] { ++removedRan; });

    button.click();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(removedRan, 0);
    button.click();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(button.onClick.listenerCount(), 2u);
}

TEST_F(ButtonTest, RemovingAllListenersDuringAClickSkipsTheRestButKeepsPersistentCalls) {
    Counter& counter = counterOn("Target");
    button.onClick.addPersistent<&Counter::Hit>(&counter.object());
    int after = 0;
    // This listener drops itself as well, so the second click has only the persistent call left to
    // run.
    button.onClick.addListener([&] { button.onClick.removeAllListeners(); });
    button.onClick.addListener([&] { ++after; });

    button.click();
    button.click();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(counter.hits, 2);
    EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

TEST_F(ButtonTest, CopyKeepsPersistentCallsPointedAtTheCopyAndDropsRuntimeListeners) {
    // A template: a button whose click reaches a counter inside the same template.
    eng::SceneObject& original = world.createObject("Row");
    Counter& inner = world.createObject("Inner", &original).addComponent<Counter>();
    auto& rowButton = original.addComponent<ui::Button>();
    rowButton.onClick.addPersistent<&Counter::Hit>(&inner.object());
    int runtime = 0;
    rowButton.onClick.addListener([&] { ++runtime; });

    eng::SceneObject& copy = world.instantiate(original);
    copy.getComponent<ui::Button>()->click();

    // The call's target lay inside the copied tree, so the copy's call must reach its own counter
    // and leave the original's at 0.
    EXPECT_EQ(copy.child(0)->getComponent<Counter>()->hits, 1);
    EXPECT_EQ(inner.hits, 0);
    EXPECT_EQ(runtime, 0);
}

} // namespace
