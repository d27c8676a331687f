/*
 * Drives a real headless game through script lines and checks both what the commands do and what
 * they report. Single lines go through runLine, which gives back an error and an output; whole
 * scripts go through runStream, which gives back a status and writes to two streams. The fixture
 * builds a new game in a new data folder for each test, so coins spent in one test do not carry
 * over to the next. Within a test the lines share one game, and their order matters.
 */
#include "app/GameHost.h"
#include "app/script/ScriptRunner.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The real game, in the shop scene, driven line by line.
class ScriptCommandsTest : public ::testing::Test {
protected:
    // The data folder must be in the options before the host is built, and the scene is loaded
    // before the runner steps its first frames. If those two frames fail, the fatal assertion here
    // keeps the test body from running on a half-prepared game.
    void SetUp() override {
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        host = std::make_unique<app::GameHost>(options);
        host->world().loadSceneNow(2);
        runner = std::make_unique<script::ScriptRunner>(*host);
        ASSERT_TRUE(run("frames 2").ok());
    }
    script::CommandResult run(const std::string& line) { return runner->runLine(line); }

    // Members are destroyed in reverse order, so the runner goes before the host it was built on,
    // and the host before its data folder. Keep this order when adding members.
    testsupport::TempDir data;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<script::ScriptRunner> runner;
};

TEST_F(ScriptCommandsTest, PlayerCommandsDriveTheGameAndChecksSeeIt) {
    // One continuous play session: each line relies on the state left by those before it. The
    // pause has to be lifted before the player moves on, and the order button is pressed only
    // after the walk to the screen. The order costs 2.11, which takes the balance from 13 to
    // 10.89. The ~= line shows that this operator forgives a difference of 0.004.
    const char* lines[] = {
        "expect scene == 2",
        "expect coins == 13",
        "expect coins ~= 13.004",
        "expect setting Total_Currency == 13",
        "wait 5", // the welcome text types itself out first
        "press Canvas/StartMission",
        "wait 2",
        "expect mission == \"Order one type of Fridge Item\"",
        "expect target == Screen_destination",
        "call MySuperMarketGameManager.PauseFunction",
        "expect timescale == 0",
        "expect active Canvas/PausePnl == true",
        "press Canvas/PausePnl/ResumeBtn",
        "expect timescale == 1",
        "repeat 3 frames 2",
        "goto @Screen_destination",
        "wait 2",
        "expect mission contains Sodacan",
        "press Canvas/Screen_panel/Market_panel/Order_sodacan",
        "expect coins < 11",
        "expect text @Coins == \"$ 10.89\"",
    };
    // The assertion stops at the first failing line, since later failures would only follow from
    // it.
    for (const char* line : lines) {
        const script::CommandResult result = run(line);
        ASSERT_TRUE(result.ok()) << line << ": " << result.error;
    }
    EXPECT_NE(run("dump").output.find("\"scene\":\"2\""), std::string::npos);
    EXPECT_NE(run("dump @Coins").output.find("\"text\":\"$ 10.89\""), std::string::npos);
}

TEST_F(ScriptCommandsTest, RefusalsSayWhy) {
    struct Case {
        const char* line;
        const char* says;
    };
    // A few rows pin the order of checks. "repeat 0 launch" is refused although it would run
    // nothing, so the inner command is examined whatever the count. "repeat 2 repeat -1 frames 1"
    // shows that an inner count is checked like an outer one.
    const Case cases[] = {
        {"launch rockets", "unknown command 'launch'"},
        {"wait soon", "wait takes a number of seconds"},
        {"frames 1.5", "frames takes a whole number from 0 to 1000000000, not '1.5'"},
        {"frames 1e300", "frames takes a whole number from 0 to 1000000000"},
        {"wait 1e300", "wait takes a number of seconds from 0 to 10000000, not '1e300'"},
        {"wait -1", "wait takes a number of seconds"},
        {"repeat 1e19 frames 1", "repeat takes a whole number from 0 to 1000000000, not '1e19'"},
        {"repeat 2 repeat -1 frames 1", "repeat takes a whole number"},
        {"repeat 2", "usage: repeat N COMMAND"},
        {"repeat 0 launch", "unknown command 'launch'"},
        {"press Nothing", "no object named Nothing"},
        {"press Canvas/Screen_panel/Market_panel/Order_milk", "hidden"},
        {"slider Canvas/StartMission 2", "is not a slider"},
        {"type Canvas/StartMission hello", "is not an input field"},
        {"call MySuperMarketGameManager.Fly", "has no operation Fly"},
        {"call Nobody.Run", "no behaviour of class Nobody"},
        {"expect coins == 14", "but it is \"13\""},
        {"expect coins > lots", "compares numbers"},
        {"expect mission", "usage: expect QUERY OP VALUE"},
        {"drop", "the player carries nothing"},
        {"pick @Screen_destination", "cannot be picked up"},
        {"type \"unclosed", "not closed"},
    };
    for (const Case& c : cases) {
        const script::CommandResult result = run(c.line);
        EXPECT_FALSE(result.ok()) << c.line;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.line << ": " << result.error;
    }
}

TEST_F(ScriptCommandsTest, RepeatsNestAndRunTheirCommandEveryTime) {
    // The counts multiply: 2 times 3 times 2 frames makes 12. On failure each level puts its own
    // round, counted from 1, in front of the message, outermost first.
    const uint64_t before = host->world().time().frameCount;
    ASSERT_TRUE(run("repeat 2 repeat 3 frames 2").ok());
    EXPECT_EQ(host->world().time().frameCount - before, 12u);
    const script::CommandResult failed = run("repeat 2 repeat 3 press Nothing");
    EXPECT_EQ(failed.error, "repeat 1: repeat 1: no object named Nothing");
}

TEST_F(ScriptCommandsTest, DeepRepeatNestingIsRefusedBeforeAnythingRuns) {
    const uint64_t before = host->world().time().frameCount;
    std::string line;
    // With every count at 1, an accepted line would run just a single frame, and even that one
    // would show in the frame count compared below.
    for (int i = 0; i < 15000; ++i)
        line += "repeat 1 ";
    line += "frames 1";
    const script::CommandResult result = run(line);
    EXPECT_NE(result.error.find("repeats nest at most 16 deep"), std::string::npos) << result.error;
    EXPECT_EQ(host->world().time().frameCount, before);
}

TEST_F(ScriptCommandsTest, EveryPrintAndDumpWritesExactlyOneLine) {
    settings::store().setString("Two_lines", "first\nsecond");
    struct Case {
        const char* line;
        const char* output;
    };
    // An absent key still gives an empty line, and a line break inside a value becomes a question
    // mark, so a reader can match output lines to commands one for one. Commands that print
    // nothing, or run zero times, add no line.
    const Case cases[] = {
        {"print scene", "2\n"},
        {"print setting Absent_key", "\n"},
        {"print setting Two_lines", "first?second\n"},
        {"repeat 3 print scene", "2\n2\n2\n"},
        {"repeat 2 repeat 2 print scene", "2\n2\n2\n2\n"},
        {"repeat 0 print scene", ""},
        {"frames 1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line).output, c.output) << c.line;
    // No frame passes between these dumps, so the first line of the pair must equal a fresh dump
    // taken afterwards.
    const std::string dumps = run("repeat 2 dump").output;
    EXPECT_EQ(std::count(dumps.begin(), dumps.end(), '\n'), 2) << dumps;
    EXPECT_EQ(dumps.substr(0, dumps.find('\n') + 1), run("dump").output);

    // Output written before the failing third line must survive the failure.
    std::istringstream in("print setting Absent_key\nrepeat 2 print scene\nrepeat 2 press Nothing\n");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(in, out, errors, true), 1);
    EXPECT_EQ(out.str(), "\n2\n2\n");
}

TEST_F(ScriptCommandsTest, AStreamStopsAtTheFirstFailingLineAndNamesIt) {
    // Comments and blank lines are counted though they do nothing, so the number matches what an
    // editor shows for the script.
    std::istringstream in("frames 1\n# a comment\n\nexpect scene == 1\nframes 1\n");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(in, out, errors, false), 1);
    EXPECT_EQ(errors.str(), "line 4: expected scene == \"1\", but it is \"2\"\n");
}

TEST_F(ScriptCommandsTest, AStreamThatCannotBeReadFails) {
    // A failed read and a normal end of input both stop a read loop; the runner has to tell them
    // apart, or this would pass as an empty script.
    std::ifstream folder(data.path()); // opens, and every read fails
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(folder, out, errors, false), 1);
    EXPECT_EQ(errors.str(), "line 1: the script could not be read\n");
}

} // namespace
