/*
 * Follows the names and the avatar from the registration panel into the store and on to the
 * profile display. Most tests fill the store, build a RegistrationWorld, open the panel and call
 * the handlers its controls would call. Two rules run through them: a blank stored name is
 * replaced by a default while the panel is open, at most once per opening, and a name the player
 * accepts is stored as typed, even when it is empty. The store belongs to the fixture and outlives
 * a RegistrationWorld, so loops replace it or overwrite its keys.
 */
#include "RegistrationsFixture.h"
#include "game/flow/PrefsKeys.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class RegistrationsTest : public testsupport::StoreFixture {
protected:
    // An absent key reads as an empty string here, so a test that must tell absent from empty asks
    // hasKey as well.
    std::string storedName() { return store().getString(prefs::kNamePlayer); }
    std::string storedStore() { return store().getString(prefs::kStoreName); }
};

TEST_F(RegistrationsTest, BlankStoredNamesGetTheDefaultsInTheFirstFrame) {
    const std::vector<std::optional<std::string>> blanks = {
        std::nullopt, "", "   ", "\t\n\r\v\f",
        "\xC2\xA0\xE3\x80\x80\xE2\x80\x83" /* no-break, ideographic, em */};
    for (const auto& blank : blanks) {
        SCOPED_TRACE(blank ? "\"" + *blank + "\"" : "absent");
        // The round before left the defaults in the store, and they are not blank; without a new
        // store the later cases would test nothing.
        settings::installStore(settings::SettingsStore::openInMemory());
        if (blank) {
            store().setString(prefs::kNamePlayer, *blank);
            store().setString(prefs::kStoreName, *blank);
        }
        frontendtest::RegistrationWorld menu;
        // A further frame with the panel closed, on top of the one the constructor ran. A default
        // applied too early would show in the check below.
        menu.world.step(testsupport::kFrame);
        EXPECT_EQ(storedName(), blank.value_or("")) << "nothing happens while the panel is closed";
        menu.open();
        EXPECT_EQ(storedName(), "Shopkeeper");
        EXPECT_EQ(storedStore(), "SuperStore");
    }
}

TEST_F(RegistrationsTest, NamesThatAreNotBlankAreLeftAlone) {
    // Names that look empty or broken but are not blank: a byte that is not valid UTF-8, a
    // zero-width space, which does not count as white space, and a single null byte.
    const std::vector<std::string> names = {
        "Ann", " Bob ", "0", "\xFF", "\xE2\x80\x8B" /* zero-width space */, std::string("\0", 1)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // No new store is needed, since each round overwrites both keys before the panel exists.
        store().setString(prefs::kNamePlayer, name);
        store().setString(prefs::kStoreName, "Corner " + name);
        frontendtest::RegistrationWorld menu;
        menu.open();
        // Defaults are looked for in later frames too, so one frame would not prove that the names
        // stay.
        testsupport::stepSeconds(menu.world, 1.0);
        EXPECT_EQ(storedName(), name);
        EXPECT_EQ(storedStore(), "Corner " + name);
    }
}

TEST_F(RegistrationsTest, EachNameIsDefaultedOnItsOwn) {
    // Only the store name is set. The missing player name must get its default without disturbing
    // this one.
    store().setString(prefs::kStoreName, "Mini Mart");
    frontendtest::RegistrationWorld menu;
    menu.open();
    EXPECT_EQ(storedName(), "Shopkeeper");
    EXPECT_EQ(storedStore(), "Mini Mart");
}

TEST_F(RegistrationsTest, ADefaultIsAppliedOncePerOpeningOfThePanel) {
    frontendtest::RegistrationWorld menu;
    menu.open();
    ASSERT_EQ(storedName(), "Shopkeeper");
    // The player accepts an empty name while the panel stays open: it is not defaulted again.
    menu.registrations->Getnames();
    // Half a second of frames in which the default would return if it were applied whenever the
    // name is blank.
    testsupport::stepSeconds(menu.world, 0.5);
    EXPECT_EQ(storedName(), "");
    // Opening the panel again starts afresh.
    menu.close();
    // Closing and opening makes the panel ready to apply a default again, and the name is still
    // the empty one accepted above.
    menu.open();
    EXPECT_EQ(storedName(), "Shopkeeper");
}

TEST_F(RegistrationsTest, ANameThatTurnsBlankWhileOpenIsDefaultedIfNoDefaultWasAppliedYet) {
    store().setString(prefs::kNamePlayer, "Ann");
    store().setString(prefs::kStoreName, "Mini Mart");
    frontendtest::RegistrationWorld menu;
    menu.open();
    // Stores the input's empty text over "Ann". Both names were fine at opening, so this opening
    // still has its default to give, unlike in the test above.
    menu.registrations->Getnames(); // the name input is empty
    EXPECT_EQ(storedName(), "");
    // The default is applied in a frame and not by Getnames itself, hence the step between the two
    // checks.
    menu.world.step(testsupport::kFrame);
    EXPECT_EQ(storedName(), "Shopkeeper");
    EXPECT_EQ(storedStore(), "Mini Mart");
}

TEST_F(RegistrationsTest, AcceptingANameShowsAndStoresWhatWasTyped) {
    frontendtest::RegistrationWorld menu;
    menu.open();
    menu.nameInput->setText("Ann");
    menu.storeInput->setText("Ann's Corner");
    // Takes the player name only; the typed store name stays in its input until GetStoreName is
    // called.
    menu.registrations->Getnames();
    EXPECT_EQ(menu.display->text, "Ann");
    EXPECT_EQ(storedName(), "Ann");
    EXPECT_EQ(storedStore(), "SuperStore") << "the store name waits for its own control";
    menu.registrations->GetStoreName();
    EXPECT_EQ(menu.storeDisplay->text, "Ann's Corner");
    EXPECT_EQ(storedStore(), "Ann's Corner");
    EXPECT_EQ(menu.registrations->acceptedPlayerName(), "Ann");
    EXPECT_EQ(menu.registrations->acceptedStoreName(), "Ann's Corner");
    menu.close();
    menu.open();
    EXPECT_EQ(menu.registrations->acceptedPlayerName(), "") << "a new opening forgets what was accepted";
    // Only the panel's own memory of the accepted name is cleared; the stored name is not touched.
    EXPECT_EQ(storedName(), "Ann");
}

TEST_F(RegistrationsTest, ConfirmingWithEmptyInputsStoresEmptyNames) {
    frontendtest::RegistrationWorld menu;
    menu.open();
    ASSERT_EQ(storedName(), "Shopkeeper");
    // Confirms the registration: it takes both inputs as they are, sets the registration value to
    // 2, hides the panel and starts the animation.
    menu.registrations->NoName();
    EXPECT_EQ(storedName(), "");
    EXPECT_EQ(storedStore(), "");
    // Reading the name would give an empty string for a missing key too, so this shows that an
    // empty name was really written.
    EXPECT_TRUE(store().hasKey(prefs::kNamePlayer));
    EXPECT_EQ(store().getInt(prefs::kRegistrations), 2);
    EXPECT_FALSE(menu.panel->activeSelf());
    EXPECT_TRUE(menu.animator->enabled());
    menu.world.step(testsupport::kFrame);
    EXPECT_EQ(storedName(), "") << "a closed panel applies no default";
    menu.reshowProfile();
    EXPECT_EQ(menu.infos->names->text, "");
    EXPECT_EQ(menu.infos->storename->text, "");
}

TEST_F(RegistrationsTest, ConfirmingStoresBothEntriesAndTheProfileShowsThem) {
    frontendtest::RegistrationWorld menu;
    menu.open();
    menu.nameInput->setText("Zoe");
    menu.storeInput->setText("Zoe's");
    // Stores the avatar index at once; the profile display picks it up from the store further
    // down.
    menu.registrations->SelectAvtr(3);
    menu.registrations->NoName();
    EXPECT_EQ(storedName(), "Zoe");
    EXPECT_EQ(storedStore(), "Zoe's");
    EXPECT_EQ(menu.display->text, "Zoe");
    EXPECT_EQ(menu.storeDisplay->text, "Zoe's");
    menu.reshowProfile();
    EXPECT_EQ(menu.infos->names->text, "Zoe");
    EXPECT_EQ(menu.infos->storename->text, "Zoe's");
    EXPECT_TRUE(menu.infos->avatar[3]->activeSelf());
}

TEST_F(RegistrationsTest, OnlyTheLastChosenAvatarKeepsItsMark) {
    struct Case {
        std::vector<int> choices;
        std::vector<bool> marks;
    };
    // The last choice decides both the mark and the stored index. In the longest case, 0, 1, 2, 3,
    // 1, mark 1 has to come back after having been hidden by the choice of 2.
    const std::vector<Case> cases = {
        {{2, 0}, {true, false, false, false}},
        {{1}, {false, true, false, false}},
        {{3, 3}, {false, false, false, true}},
        {{0, 1, 2, 3, 1}, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        // New marks, all hidden, for each case. The store is kept, but the choices overwrite its
        // index.
        frontendtest::RegistrationWorld menu;
        menu.open();
        for (const int choice : c.choices)
            menu.registrations->SelectAvtr(choice);
        EXPECT_EQ(menu.marksShown(), c.marks);
        EXPECT_EQ(store().getInt(prefs::kPlayerAvatar), c.choices.back());
    }
}

TEST_F(RegistrationsTest, AChoiceOutsideTheMarksHidesThemAllWithoutFailing) {
    frontendtest::RegistrationWorld menu;
    menu.open();
    // Shows a mark first, so that the out-of-range choices have something to hide.
    menu.registrations->SelectAvtr(1);
    // Four marks make 4 the first index past the end. The index is stored as given and not
    // corrected; it is the profile display that falls back to the first avatar when it reads such
    // a value.
    for (const int index : {4, -1, 1 << 30}) {
        menu.registrations->SelectAvtr(index);
        EXPECT_EQ(menu.marksShown(), std::vector<bool>(4, false));
        EXPECT_EQ(store().getInt(prefs::kPlayerAvatar), index);
    }
}

TEST_F(RegistrationsTest, MissingReferencesAreIgnored) {
    frontendtest::RegistrationWorld menu;
    menu.open();
    // Removes one reference of each kind: an input, a label and the animation. Confirming must
    // still get through the remaining steps.
    menu.registrations->NameInput = nullptr;
    menu.registrations->storedisplay = nullptr;
    menu.registrations->anims = nullptr;
    menu.registrations->NoName();
    EXPECT_EQ(store().getInt(prefs::kRegistrations), 2);
    // The default written at opening is still there. With the input present, its empty text would
    // have replaced it.
    EXPECT_EQ(storedName(), "Shopkeeper") << "no name was taken without its input";
}

} // namespace
