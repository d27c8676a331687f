#include "platform/ui/InputField.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct InputFieldTest : ::testing::Test {
    eng::World world;
    ui::InputField& field = world.createObject("NameInput").addComponent<ui::InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    // Tests call this only when they check notifications; the two lists keep the order in which
    // texts arrived.
    void listen() {
        field.onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
        field.onEndEdit.addListener([this](const std::string& t) { ends.push_back(t); });
    }
};

TEST_F(InputFieldTest, SetTextNotifiesOnlyChangesAndKeepsTheLimitWithoutSplittingCharacters) {
    listen();
    field.setText("Ann");
    field.setText("Ann");
    field.setTextWithoutNotify("Bob");
    field.setCharacterLimit(4);
    field.setText("J\xC3\xBCrgen"); // "Jürgen": 4 characters are 5 bytes
    EXPECT_EQ(field.text(), "J\xC3\xBCrg");
    // Lowering the limit cuts the text already there and notifies: two characters remain, in three
    // bytes.
    field.setCharacterLimit(2);
    EXPECT_EQ(field.text(), "J\xC3\xBC");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "J\xC3\xBCrg", "J\xC3\xBC"}));
}

TEST_F(InputFieldTest, TypingNeedsFocusDropsControlCharactersAndBackspaceRemovesWholeCharacters) {
    listen();
    field.insertText("ignored");
    EXPECT_EQ(field.text(), "");
    field.focus();
    field.insertText("Caf\xC3\xA9\n\t\x01!");
    EXPECT_EQ(field.text(), "Caf\xC3\xA9!");
    field.backspace();
    // The first backspace took the "!", this one takes both bytes of the last letter.
    field.backspace();
    EXPECT_EQ(field.text(), "Caf");
    field.endEdit();
    field.endEdit(); // not focused any more: nothing
    EXPECT_EQ(ends, (std::vector<std::string>{"Caf"}));
}

TEST_F(InputFieldTest, MalformedBytesAreKeptAndCountedOneEach) {
    field.setCharacterLimit(3);
    field.setText("\xFF\xC3\x28zz");
    // The byte C3 is not followed by a continuation byte, so FF, C3 and 28 count as three
    // characters and fill the limit.
    EXPECT_EQ(field.text(), "\xFF\xC3\x28");
    field.focus();
    field.backspace();
    EXPECT_EQ(field.text(), "\xFF\xC3");
}

TEST_F(InputFieldTest, HidingAFocusedFieldEndsTheEditAndItCannotTakeFocusWhileNotInteractable) {
    listen();
    field.focus();
    field.insertText("Sam");
    // Hiding the object ends the edit by itself and still reports the text.
    field.object().setActive(false);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Sam"}));

    field.object().setActive(true);
    field.interactable = false;
    field.focus();
    EXPECT_FALSE(field.isFocused());
}

// The lookup skips its walk while no field anywhere is focused, so every way a focus ends (an
// edit ended, a field taken from, a world gone with its field focused) must leave the lookup
// finding the one focused field still there.
TEST_F(InputFieldTest, TheFocusedFieldIsFoundAfterEveryWayAnotherFocusEnded) {
    EXPECT_EQ(ui::focusedInputField(world), nullptr);
    auto& store = world.createObject("StoreInput").addComponent<ui::InputField>();
    field.focus();
    EXPECT_EQ(ui::focusedInputField(world), &field);
    store.focus(); // takes the focus from the name
    EXPECT_EQ(ui::focusedInputField(world), &store);
    store.endEdit();
    EXPECT_EQ(ui::focusedInputField(world), nullptr);
    {
        auto other = std::make_unique<eng::World>();
        other->createObject("Elsewhere").addComponent<ui::InputField>().focus();
        field.focus();
    } // the other world goes with its field still focused
    EXPECT_EQ(ui::focusedInputField(world), &field);
    field.endEdit();
    eng::World fresh;
    auto& later = fresh.createObject("NameInput").addComponent<ui::InputField>();
    EXPECT_EQ(ui::focusedInputField(fresh), nullptr);
    later.focus();
    EXPECT_EQ(ui::focusedInputField(fresh), &later);
}

TEST_F(InputFieldTest, AFocusedFieldOnTheWayOutIsNoLongerTheFocusedOne) {
    auto& parent = world.createObject("Panel");
    auto& inside = world.createObject("Inside", &parent).addComponent<ui::InputField>();
    inside.focus();
    ASSERT_EQ(ui::focusedInputField(world), &inside);
    world.destroy(&parent); // gone at the end of the frame, and no longer found from now on
    EXPECT_EQ(ui::focusedInputField(world), nullptr);
}

} // namespace
