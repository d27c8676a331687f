// Whatever the player types or pastes as a name is stored and shown as it is, and survives
// the real store on disk.
#include "RegistrationsFixture.h"
#include "game/flow/PrefsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Utf8.h"
#include "support/TempDir.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The label goes only into the failure trace. The text is a std::string because a plain C string
// would end at an embedded zero byte.
struct BadName {
    const char* what;
    std::string text;
};

std::vector<BadName> badNames() {
    std::string longMixed;
    // i % 3 == 0 holds for 334 of the 1,000 rounds, so the text has 334 three-byte euro signs and
    // 666 single bytes: 1,668 bytes for 1,000 characters.
    for (int i = 0; i < 1000; ++i)
        longMixed += (i % 3 == 0) ? "\xE2\x82\xAC" : "x"; // euro sign, x
    // The zero-byte entry passes its length, 4, or the string would stop after "An". "evil" is a
    // literal of its own because its "e" is a hex digit and would be read as part of the escape
    // before it.
    return {
        {"empty", ""},
        {"blanks only", "     "},
        {"1,000 characters", std::string(1000, 'A')},
        {"1,000 mixed-width characters", longMixed},
        {"invalid UTF-8", "\xFF\xFE\xC3(\xED\xA0\x80\xF8\x88\x80\x80\x80"},
        {"cut multi-byte sequence", "Caf\xC3"},
        {"control characters", "\x01\x07\x1B[2J\x7F\r\n\t"},
        {"embedded zero byte", std::string("An\0n", 4)},
        {"right-to-left", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"bidi overrides", "\xE2\x80\xAE"
                           "evil"
                           "\xE2\x80\xAC"
                           "\xE2\x81\xA6"},
    };
}

// Goes through one registration. Both fields are filled before NoName() runs, and the profile is
// shown again last, so the labels are compared after the names were entered.
void registerWith(frontendtest::RegistrationWorld& menu, const std::string& name,
                  const std::string& storeName) {
    menu.open();
    menu.nameInput->setText(name);
    menu.storeInput->setText(storeName);
    menu.registrations->NoName();
    menu.reshowProfile();
}

class BadNamesTest : public testsupport::StoreFixture {};

TEST_F(BadNamesTest, AreStoredAndShownExactlyAsEntered) {
    for (const BadName& bad : badNames()) {
        SCOPED_TRACE(bad.what);
        // A fresh store for each name, installed before the menu world is made, so a value left by
        // the previous name cannot make a check pass.
        settings::installStore(settings::SettingsStore::openInMemory());
        frontendtest::RegistrationWorld menu;
        // The prefix keeps the store name from being empty even when the player's name is.
        const std::string storeName = "Store " + bad.text;
        registerWith(menu, bad.text, storeName);
        EXPECT_EQ(store().getString(prefs::kNamePlayer), bad.text);
        EXPECT_EQ(store().getString(prefs::kStoreName), storeName);
        EXPECT_EQ(menu.display->text, bad.text);
        EXPECT_EQ(menu.infos->names->text, bad.text);
        EXPECT_EQ(menu.infos->storename->text, storeName);
        // What a renderer draws of it is well-formed text without control characters.
        std::string drawn;
        std::string again;
        ui::utf8::sanitizeForDisplay(menu.infos->names->text, drawn);
        // Cleaning text that is already clean must change nothing, so a second pass that differs
        // shows that the first left something behind.
        ui::utf8::sanitizeForDisplay(drawn, again);
        EXPECT_EQ(again, drawn);
        // The game plays on.
        testsupport::stepSeconds(menu.world, 0.5);
    }
}

TEST_F(BadNamesTest, SurviveTheStoreOnDisk) {
    testsupport::TempDir folder;
    const auto path = folder.path() / "settings.db";
    const std::vector<BadName> names = badNames();
    for (const BadName& bad : names) {
        SCOPED_TRACE(bad.what);
        // The same file serves all the names, so each round also overwrites what the previous one
        // stored.
        settings::installStore(settings::SettingsStore::open(path));
        {
            frontendtest::RegistrationWorld menu;
            registerWith(menu, bad.text, bad.text + "!");
        }
        settings::installStore(settings::SettingsStore::open(path)); // closes and reopens the file
        EXPECT_TRUE(store().recoveryMessage().empty()) << store().recoveryMessage();
        EXPECT_EQ(store().getString(prefs::kNamePlayer), bad.text);
        EXPECT_EQ(store().getString(prefs::kStoreName), bad.text + "!");
        // The value is 2 in each round although the file is kept, so it does not grow with the
        // number of registrations.
        EXPECT_EQ(store().getInt(prefs::kRegistrations), 2);
        // Nothing is typed into this new world: the name it shows has to come from the reopened
        // file.
        frontendtest::RegistrationWorld shown;
        EXPECT_EQ(shown.infos->names->text, bad.text);
    }
    settings::uninstallStore(); // closed before its folder goes
}

} // namespace
