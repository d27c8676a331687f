// The game under a limit on the size of the files it writes (`ulimit -f`), with SIGXFSZ left at
// its default action, which ends a process that writes past the limit: the game must not die of
// it, but take the limit for a full disk, say so in one line and play on from memory.

#include "platform/settings/SettingsStore.h"
#include "reliability/GameProcess.h"
#include "reliability/SavedGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using reliability::GameEnd;

constexpr int kShop = 2;

struct Limit {
    const char* name;
    long long bytes;
    bool savedGame;    // a saved game with 42.5 coins is there before the start
    const char* says;  // what the one line says
    const char* coins; // what the shop shows first
    const char* lost;  // what the line at the quit says was lost, nullptr when the game knew from the start
};

// Zero: nothing can grow, already at the start. 40 KB: a new saved game is made, and the log of
// its writes reaches the limit during play; what could not be saved is named at the quit, and the
// script that ran to its end exits 1.
const Limit kLimits[] = {
    {"NothingMayGrowOnASavedGame", 0, true, "cannot be written", "42.5", nullptr},
    {"NothingMayGrowOnANewGame", 0, false, "cannot be written", "13", nullptr},
    {"TheLogReachesTheLimitDuringPlay", 40LL * 1024, false, "could not save", "13",
     "now lost: SodaPriceValue"},
};

void PrintTo(const Limit& limit, std::ostream* out) {
    *out << limit.name;
}

class FileSizeLimit : public testing::TestWithParam<Limit> {};

TEST_P(FileSizeLimit, IsAFullDiskAndTheGamePlaysOn) {
    const Limit& c = GetParam();
    testsupport::TempDir dir;
    const fs::path store = reliability::storeIn(dir.path());
    if (c.savedGame) {
        auto made = settings::SettingsStore::open(store);
        made->setFloat("Total_Currency", 42.5f);
        made->flush();
    }
    // Each press writes the soda price: some 4 KB of log apiece.
    const std::string script = "frames 2\nprint coins\ncall MySuperMarketGameManager.Setsoda_price\n"
                               "repeat 40 press Canvas/PriceSetting/Soda_setprice_panel/Plus\n"
                               "expect setting SodaPriceValue ~= 2.51\n";
    const GameEnd end =
        reliability::runGame(reliability::scriptedGame(dir.path(), kShop), script, false, false, c.bytes);
    if (end.userSwitchFailed()) GTEST_SKIP() << "cannot limit the size of files";
    ASSERT_EQ(end.signal, 0) << "the game died of signal " << end.signal << "; " << end.errors;
    ASSERT_EQ(end.exitCode, c.lost ? 1 : 0)
        << "forty presses of 0.01 from 2.11 are kept in memory; " << end.errors;
    const std::vector<std::string> said = reliability::nonEmptyLines(end.errors);
    ASSERT_EQ(said.size(), c.lost ? 2u : 1u) << end.errors;
    if (c.lost) {
        EXPECT_NE(said[1].find(c.lost), std::string::npos) << said[1];
    }
    EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("file size limit"), std::string::npos) << said[0];
    const std::vector<std::string> printed = reliability::nonEmptyLines(end.output);
    ASSERT_EQ(printed.size(), 1u) << end.output;
    EXPECT_EQ(printed[0], c.coins);
}

INSTANTIATE_TEST_SUITE_P(Reliability, FileSizeLimit, testing::ValuesIn(kLimits),
                         [](const testing::TestParamInfo<Limit>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
