// The game started on a healthy saved game whose values are hostile: every key the game keeps
// holding a value of the wrong type, NaN, an infinity, a huge or negative balance or stage, an
// unknown stocking marker, an avatar index out of range, a megabyte of text, control bytes, or a
// row no version of the game writes. It must play on: through the menu's registration into the
// shop, and in the shop straight away, with the price panel, an order and the mission steps;
// the coin labels show a number, and the saved game stays healthy.

#include "game/flow/PrefsKeys.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ValueMap.h"
#include "reliability/GameProcess.h"
#include "reliability/SavedGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using reliability::GameEnd;
using settings::Value;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Finite, unlike the two above, so the game keeps it as a balance: HugeBalanceAndStage expects all
// 39 digits of it in the shop's coin label.
constexpr float kHugeFloat = std::numeric_limits<float>::max();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// The keys by the type the game reads them as.
using Chosen = settings::PlayerSettings;
// These lists decide which wrong type a key receives: WrongTypes writes the string "12.5" to this
// one, the float 2 to kIntKeys and the integer 7 to kStringKeys. A new key has to go into the list
// of its own type, or that profile might write it a value of the right type.
const std::vector<std::string_view> kFloatKeys = {
    prefs::kTotalCurrency,      prefs::kTotalCash,  prefs::kSodaPriceValue, prefs::kMilkPriceValue,
    prefs::kCrackerzPriceValue, Chosen::kVolumeKey, Chosen::kLookKey,       Chosen::kRenderScaleKey};
const std::vector<std::string_view> kIntKeys = {
    prefs::kOrderProducts,        prefs::kPlayerAvatar, prefs::kRegistrations,  "adsdk.consent.status",
    "adsdk.consent.personalised", Chosen::kMuteKey,     Chosen::kInvertLookKey, Chosen::kShadowsKey};
const std::vector<std::string_view> kStringKeys = {
    prefs::kPro, prefs::kPro_, prefs::kProduct, prefs::kOrderedBoxes, prefs::kNamePlayer, prefs::kStoreName};

// The key is only a view, so it must point at storage that outlives the entry; the profiles live
// until the program ends.
struct Entry {
    std::string_view key;
    // The alternative held here picks the setter in writeProfile and so the type that is stored.
    // That is why the tables spell out int32_t{42} or std::string("NaN") instead of bare literals.
    Value value;
};

struct Profile {
    const char* name;
    std::vector<Entry> entries;
    // Each string is pasted into an INSERT as it stands, so it needs its own parentheses, three
    // columns and SQL quoting.
    std::vector<std::string> rawRows;     // "(key, type, value)" rows written past the store
    // Compared with the first label the shop script prints, before the order can change the
    // balance.
    const char* shopCoins = "$ 13";       // the shop's coin label once it has started
    // Null means the game must write nothing at all to its error stream; otherwise this is the
    // middle part of the single line it must write.
    const char* balanceDropped = nullptr; // why the one line says the saved balance was not used
};

// Every entry gets its own copy of the value. MegabyteStrings therefore holds 8 + 8 + 6 = 22
// copies of the megabyte text.
std::vector<Entry> every(const std::vector<std::string_view>& keys, const Value& value) {
    std::vector<Entry> entries;
    entries.reserve(keys.size());
    for (std::string_view key : keys)
        entries.push_back({key, value});
    return entries;
}

// Keeps the order of the parts, which is also the order in which writeProfile stores them.
std::vector<Entry> joined(std::initializer_list<std::vector<Entry>> parts) {
    std::vector<Entry> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 1 << 20 is 1,048,576 characters. Like the key lists, this is initialised at run time, so it must
// stay above the test instantiation that calls profiles(): within one source file such objects are
// initialised in the order they are defined.
const std::string kMegabyte(1 << 20, 'M');
// An array rather than a pointer, so that sizeof counts past the embedded NUL. The array has 22
// bytes and the profile stores 21, leaving out only the terminator; a string built from the bare
// pointer would stop after the 10 bytes of "line\nbreak".
constexpr char kControlBytes[] = "line\nbreak\0nul\"quote\\";
// The written \0 comes on top of the literal's own terminator: 12 bytes in the array, of which 11
// are stored, a known marker followed by one NUL.
constexpr char kMarkerAndNul[] = "sodacanbox\0";

// This and the next text are fragments of the game's message and must match it word for word,
// because the tests compare the whole line. The "too large" half covers BalanceBeyondAFloat: 1e39
// fits SQLite's 8-byte REAL but exceeds the largest float, about 3.4e38.
constexpr const char* kNotAFloat = "is not a number the game keeps (another type, or too large)";
constexpr const char* kBuysNothing = "buys nothing, and no box is paid for";

const std::vector<Profile>& profiles() {
    static const std::vector<Profile> all = {
        {"WrongTypes",
         joined(
             {every(kFloatKeys, std::string("12.5")), every(kIntKeys, 2.0f), every(kStringKeys, int32_t{7})}),
         {},
         "$ 13",
         kNotAFloat},
        {"NotANumber",
         joined({every(kFloatKeys, kNaN), every(kStringKeys, std::string("NaN"))}),
         {},
         "$ 13",
         "is not a number"},
        {"Infinity",
         joined({every(kFloatKeys, kInfinity), every(kIntKeys, kMaxInt)}),
         {},
         "$ 13",
         "is infinite"},
        {"NegativeInfinity",
         joined({every(kFloatKeys, -kInfinity), every(kIntKeys, kMinInt)}),
         {},
         "$ 13",
         "is infinite"},
        {"IntegerBalance", {{prefs::kTotalCurrency, int32_t{42}}}, {}, "$ 13", kNotAFloat},
        {"BalanceBeyondAFloat", {}, {"('Total_Currency', 1, 1e39)"}, "$ 13", kNotAFloat},
        {"HugeBalanceAndStage",
         {{prefs::kTotalCurrency, kHugeFloat},
          {prefs::kTotalCash, kHugeFloat},
          {prefs::kSodaPriceValue, 1.0e30f},
          {prefs::kOrderProducts, int32_t{1000000000}},
          {prefs::kPlayerAvatar, int32_t{1000000000}},
          {prefs::kRegistrations, int32_t{2}}},
         {},
         "$ 340282346638528859811704183484516925440"},
        {"NegativeBalanceAndStage",
         {{prefs::kTotalCurrency, -1.0e9f},
          {prefs::kTotalCash, -5.0f},
          {prefs::kMilkPriceValue, -1.0f},
          {prefs::kOrderProducts, int32_t{-1}},
          {prefs::kPlayerAvatar, int32_t{-1}},
          {prefs::kRegistrations, int32_t{-2}}},
         {},
         "$ 13",
         kBuysNothing},
        {"UnknownStockingMarkers",
         {{prefs::kPro, std::string("garbage")},
          {prefs::kPro_, std::string("MILKBOX")},
          {prefs::kProduct, std::string("crackerzbox ")},
          {prefs::kOrderedBoxes, std::string("wsx\x01ww")},
          {prefs::kOrderProducts, int32_t{2}},
          {prefs::kRegistrations, int32_t{2}}},
         {}},
        {"MarkersOfAnotherStage",
         {{prefs::kPro, std::string(prefs::kSodaMarkerAfterCrackerz)},
          {prefs::kPro_, std::string(prefs::kMilkBoxEmptied)},
          {prefs::kProduct, std::string(prefs::kCrackerzBoxEmptied)},
          {prefs::kOrderProducts, int32_t{0}},
          {prefs::kTotalCurrency, 0.001f}},
         {},
         "$ 13",
         kBuysNothing},
        {"AvatarJustOutOfRange",
         {{prefs::kPlayerAvatar, int32_t{4}}, {prefs::kRegistrations, int32_t{2}}},
         {}},
        {"MegabyteStrings",
         joined({every(kStringKeys, kMegabyte), every(kFloatKeys, kMegabyte), every(kIntKeys, kMegabyte)}),
         {},
         "$ 13",
         kNotAFloat},
        {"ControlBytesAndBrokenUtf8",
         {{prefs::kNamePlayer, std::string(kControlBytes, sizeof kControlBytes - 1)},
          {prefs::kStoreName, std::string("\xff\xfe\xc3(\x1b[31m")},
          {prefs::kPro, std::string(kMarkerAndNul, sizeof kMarkerAndNul - 1)},
          {prefs::kRegistrations, int32_t{2}}},
         {}},
        {"RowsNoVersionOfTheGameWrites",
         {},
         {"('Total_Currency', 9, 13.0)", "('TotalCash', 1, 'text')", "('SodaPriceValue', 1, x'00ff')",
          "('MilkPriceValue', 1, 1e300)", "('Order_products', 2, 9999999999)", "('playeravatar', 2, 1.5)",
          "('registrations', 3, 2)", "('pro', 3, x'736f6461')", "('nameplayer', 3, NULL)",
          "('product', -1, 'crackerzbox')"},
         "$ 13",
         kNotAFloat},
    };
    return all;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Profile& profile, std::ostream* out) {
    *out << profile.name;
}

// Typed values go through the store, raw rows through a second SQLite connection. The inner block
// ends the store's life before that connection opens the same file. A profile without entries
// still opens the store first, because the INSERT needs the prefs table to exist. The ASSERT
// leaves only this function, so a caller that passes raw rows has to check HasFatalFailure()
// itself.
void writeProfile(const fs::path& store, const Profile& profile) {
    {
        auto made = settings::SettingsStore::open(store);
        for (const Entry& entry : profile.entries) {
            // The value holds one alternative at a time, so at most one of these three lines
            // writes.
            if (const auto* f = std::get_if<float>(&entry.value)) made->setFloat(entry.key, *f);
            if (const auto* i = std::get_if<int32_t>(&entry.value)) made->setInt(entry.key, *i);
            if (const auto* s = std::get_if<std::string>(&entry.value)) made->setString(entry.key, *s);
        }
        made->flush();
    }
    if (profile.rawRows.empty()) return;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    for (const std::string& row : profile.rawRows) {
        // As SQL text a row can carry what the typed setters cannot express, such as x'00ff', NULL
        // or 1e39.
        const std::string sql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES " + row;
        // EXPECT rather than ASSERT, so that a refused row still lets the loop finish and the
        // connection close.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << row;
    }
    sqlite3_close(db);
}

// What a player does in the shop: the first job, a price, an order, the next mission step.
const char* const kShopPlay = "print text @Coins\n"
                              "call MySuperMarketGameManager.Update_mission\n"
                              "call MySuperMarketGameManager.Destination\n"
                              "call MySuperMarketGameManager.Setsoda_price\n"
                              "press Canvas/PriceSetting/Soda_setprice_panel/Plus\n"
                              "slider Canvas/PriceSetting/Soda_setprice_panel/PriceSlider 3.5\n"
                              "press Canvas/PriceSetting/Soda_setprice_panel/Done\n"
                              "call MyOrderProducts.Order_sodacan\n"
                              "call MySuperMarketGameManager.Restart\n"
                              "wait 3\n"
                              "dump\n"
                              "print text @Coins\n";

// The menu: the registration panel (opened whatever the stored registration says), then play.
const char* const kMenuPlay = "wait 2.5\n"
                              "print text Canvas/CoinsPanel/Coins\n"
                              "call StartGames.Loginon\n"
                              "frames 1\n"
                              "press Canvas/RegisPnl/Window/Avatar3\n"
                              "type Canvas/RegisPnl/Window/NameInput Tester\n"
                              "press Canvas/RegisPnl/Window/NameOkBtn\n"
                              "press Canvas/RegisPnl/Window/ConfirmBtn\n"
                              "frames 10\n"
                              "dump\n"
                              "press Canvas/PlayBtn\n"
                              "wait 5\n"
                              "expect scene == 2\n"
                              "wait 2\n";

// The scene is where the process starts, and the script must fit it: scene 1 takes the menu steps
// first and prints one more coin label than scene 2.
struct Start {
    const char* name;
    int scene;
    std::string script;
};

class HostileValues : public testing::TestWithParam<Profile> {};

TEST_P(HostileValues, GamePlaysOnThroughTheMenuAndTheShop) {
    // The menu script ends by expecting scene 2, so the shop steps that follow it run in the same
    // place as in the second start.
    const Start starts[] = {
        {"menu, then the shop", 1, std::string(kMenuPlay) + kShopPlay},
        {"the shop", 2, std::string("wait 2\n") + kShopPlay},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        // A new folder for each start, since the game writes to its store and the second start
        // must meet the untouched hostile values.
        testsupport::TempDir dir;
        const fs::path store = reliability::storeIn(dir.path());
        writeProfile(store, GetParam());
        // A store that could not be prepared would make everything below meaningless.
        if (HasFatalFailure()) return;

        const GameEnd end =
            reliability::runGame(reliability::scriptedGame(dir.path(), start.scene), start.script);
        ASSERT_EQ(end.exitCode, 0) << end.errors.substr(0, 4000);
        // A healthy file needs no word to the player, but a balance it cannot play on does.
        const char* dropped = GetParam().balanceDropped;
        // The comparison is exact, so any further message fails too. For NotANumber the whole
        // output must be "settings: the saved coin balance is not a number; the shop starts with
        // 13 coins again" and a line break.
        EXPECT_EQ(end.errors, dropped == nullptr ? std::string()
                                                 : std::string("settings: the saved coin balance ") +
                                                       dropped + "; the shop starts with 13 coins again\n");
        std::vector<std::string> coinLabels;
        for (const std::string& line : reliability::nonEmptyLines(end.output)) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // skips the dump's other lines. A label that lost its "$" is skipped as well and then
            // shows up as a wrong count below.
            if (line.rfind('$', 0) != 0) continue;
            coinLabels.push_back(line);
            // No letter is allowed, so "nan", "inf" and an exponent such as "1e+30" all fail here.
            EXPECT_EQ(line.find_first_not_of("$ -0123456789."), std::string::npos)
                << "a coin label shows a number, not '" << line.substr(0, 80) << "'";
        }
        const size_t menuLabels = start.scene == 1 ? 1 : 0;
        // The shop script prints its label twice, which makes 3 labels from the menu and 2 from
        // the shop. This has to be an ASSERT because the next line indexes the list.
        ASSERT_EQ(coinLabels.size(), menuLabels + 2) << end.output.substr(0, 2000);
        EXPECT_EQ(coinLabels[menuLabels], GetParam().shopCoins);

        // Opened only after the game process has ended; an empty message means that the store
        // needed no recovery.
        auto reopened = settings::SettingsStore::open(store);
        EXPECT_EQ(reopened->recoveryMessage(), "");
    }
}

// The profile's name becomes the end of the test's name, as in .../WrongTypes, so it must be
// unique and made of letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Reliability, HostileValues, testing::ValuesIn(profiles()),
                         [](const testing::TestParamInfo<Profile>& info) {
                             return std::string(info.param.name);
                         });

// A balance below every price, with no box paid for and (as at every start) nothing on the
// shelves, would leave the player nothing to do. From every stage the game chooses the way on:
// the 13 coins of the first job again, said in one line; the autoplay then plays on.
TEST(HostileBalance, BelowEveryPriceWithNothingToSellTheGameStartsAgainWithThirteenCoins) {
    struct Stage {
        const char* name;
        int32_t stage;
        const char* pro;
        const char* pro_;
        const char* product;
    };
    const Stage stages[] = {
        {"a new game", 0, "", "", ""},
        {"after the first batch", 1, "sodacanbox", "milkbox", ""},
        {"after the crackers", 2, "sodacanbox_change", "milkbox", "crackerzbox"},
    };
    for (const Stage& stage : stages) {
        // 1e-45f becomes the smallest positive float. It is above zero, so a check for a negative
        // or zero balance alone would let it through.
        for (const float balance : {-5.0f, 2.1f, 1e-45f}) {
            // std::to_string prints six decimals, so the smallest balance appears as 0.000000 in
            // the trace.
            SCOPED_TRACE(std::string(stage.name) + ", balance " + std::to_string(balance));
            testsupport::TempDir dir;
            // There are no raw rows, so the ASSERT in writeProfile is not reached and no check for
            // a fatal failure is needed here.
            writeProfile(reliability::storeIn(dir.path()), {"",
                                                            {{prefs::kTotalCurrency, balance},
                                                             {prefs::kOrderProducts, stage.stage},
                                                             {prefs::kPro, std::string(stage.pro)},
                                                             {prefs::kPro_, std::string(stage.pro_)},
                                                             {prefs::kProduct, std::string(stage.product)},
                                                             {prefs::kOrderedBoxes, std::string("---")},
                                                             {prefs::kRegistrations, int32_t{2}}},
                                                            {}});
            // No script this time: the autoplay chooses its own steps, so a clean exit shows that
            // it found a way on from the stage.
            const GameEnd end =
                reliability::runGame({"--headless", "--autoplay", "--data-dir", dir.path().string()});
            EXPECT_EQ(end.exitCode, 0) << end.errors;
            EXPECT_NE(end.output.find("summary: "), std::string::npos)
                << end.output.substr(end.output.size() - 500);
            // All nine combinations of stage and balance must give this same single line, whether
            // the balance is negative or merely too small.
            EXPECT_EQ(end.errors, std::string("settings: the saved coin balance ") + kBuysNothing +
                                      "; the shop starts with 13 coins again\n");
        }
    }
}

} // namespace
