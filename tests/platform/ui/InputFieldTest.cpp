/*
 * Checks how a text field takes text from code and from typing, and when it reports it. Text set
 * by code needs no focus, while typing and backspace are tried on a focused field. Limits and
 * deletion work in UTF-8 characters rather than bytes.
 */
#include "platform/ui/InputField.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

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

} // namespace
