/*
 * Checks the command line at two depths. The first test calls the option parser directly on argv
 * arrays and reads either the parsed options or the error text. The others start the built game as
 * a child process and judge it by its exit code, its output and, in one case, the settings it
 * leaves on disk. Between them they pin the exit codes: 0 for a finished run, 1 for a script whose
 * expectation fails, 2 for a bad option or a script path that is a folder.
 */
#include "app/Options.h"
#include "platform/settings/SettingsStore.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::gameBinary;
using testsupport::runProcess;

TEST(Options, ReadsEveryOptionAndRejectsBadOnes) {
    const char* good[] = {"supermarket", "--headless", "--seconds", "1.5",    "--scene",
                          "2",           "--data-dir", "/tmp/x",    "--seed", "42"};
    // The count covers all ten entries, the program name included, and the array has no null at
    // its end, so the number must be changed together with the array. The error is asserted before
    // the options are read because the seconds and the data folder are dereferenced below and hold
    // nothing useful if parsing failed.
    const app::ParseResult parsed = app::parseOptions(10, good);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 1.5);
    EXPECT_EQ(parsed.options.scene, 2);
    EXPECT_EQ(*parsed.options.dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options.seed, 42u);

    struct Bad {
        std::vector<const char*> argv;
        const char* says;
    };
    // Different faults in the same option must give different messages: "soon" is not a number,
    // while 1e18 is one but lies outside the range. An empty value also differs from a missing
    // one. The last two rows join options that contradict each other, so the parser has to look at
    // the whole set and not just at one option at a time.
    const Bad bad[] = {
        {{"supermarket", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"supermarket", "--seconds"}, "needs a value"},
        {{"supermarket", "--seconds", "soon"}, "--seconds takes a number"},
        {{"supermarket", "--seconds", "1e18"}, "--seconds takes a number of seconds from 0 to 10000000"},
        {{"supermarket", "--seconds", "-1"}, "--seconds takes a number of seconds from 0 to 10000000"},
        {{"supermarket", "--scene", "3"}, "--scene takes 0, 1 or 2"},
        {{"supermarket", "--seed", "-1"}, "--seed takes a whole number"},
        {{"supermarket", "--set", "novalue"}, "--set takes KEY=VALUE"},
        {{"supermarket", "--script", ""}, "--script needs a file, or - for standard input"},
        {{"supermarket", "--replay", ""}, "--replay needs a file"},
        {{"supermarket", "--replay", "r", "--autoplay"}, "--replay plays a recording alone"},
        {{"supermarket", "--headless", "--record", "r"}, "--record needs a window or --autoplay --by-hand"},
    };
    for (const Bad& b : bad) {
        const app::ParseResult result = app::parseOptions(static_cast<int>(b.argv.size()), b.argv.data());
        EXPECT_NE(result.error.find(b.says), std::string::npos) << result.error;
    }
}

TEST(HeadlessRunner, ShopSceneSeedsTheBalanceInTheGivenDataFolder) {
    ASSERT_FALSE(gameBinary().empty());
    testsupport::TempDir data;
    const auto run = runProcess(
        gameBinary(), {"--headless", "--scene", "2", "--seconds", "1", "--data-dir", data.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The store is opened after the child has exited, so the balance read here must have been
    // written to the given folder and not merely held in the child's memory. The value 13 is exact
    // as a float, so plain equality is enough.
    auto store = settings::SettingsStore::open(data.path() / "settings.sqlite");
    EXPECT_EQ(store->getFloat("Total_Currency"), 13.0f);
}

TEST(HeadlessRunner, UnknownOptionFailsWithAClearMessage) {
    ASSERT_FALSE(gameBinary().empty());
    const auto run = runProcess(gameBinary(), {"--headless", "--bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("unknown option '--bogus'"), std::string::npos) << run.output;
}

TEST(HeadlessRunner, AScriptThatIsAFolderIsAnError) {
    ASSERT_FALSE(gameBinary().empty());
    testsupport::TempDir data;
    // The data folder doubles as the script path: it surely exists, so the error has to be about
    // its kind and not about a missing file.
    const auto run = runProcess(
        gameBinary(), {"--headless", "--data-dir", data.path().string(), "--script", data.path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("is a folder, not a file"), std::string::npos) << run.output;
}

TEST(HeadlessRunner, ErrorsShowControlBytesAsQuestionMarks) {
    ASSERT_FALSE(gameBinary().empty());
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string input;
        const char* says;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", dir, "--script", "-"},
         "\x01\x1b[31mboom\n",
         "line 1: unknown command '??[31mboom'"},
        {{"--headless", "--data-dir", dir, "--script", "-"}, "expect setting \"a\x1b\" == 1\n", "but it is"},
        {{"--headless", "--set", "privacy_url=\x1b]0;x\x07https://a.example"},
         "",
         "'?]0;x?https://a.example'"},
        {{"--headless", "--\x1b[2J"}, "", "unknown option '--?[2J'"},
        {{"--headless", "--data-dir", dir, "--script", dir + "/\x1b[1m"}, "", "cannot read the script"},
    };
    for (const Case& c : cases) {
        const auto run = runProcess(gameBinary(), c.args, c.input);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // The whole output is searched, so an escape byte that slips through anywhere in it fails
        // the case, even when the expected message is there too.
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    }
}

TEST(HeadlessRunner, ScriptFailureNamesTheLineAndTheReason) {
    ASSERT_FALSE(gameBinary().empty());
    testsupport::TempDir data;
    const auto run = runProcess(
        gameBinary(), {"--headless", "--scene", "2", "--data-dir", data.path().string(), "--script", "-"},
        "# comment\nframes 2\nexpect coins == 13\nexpect scene == 1\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 4: expected scene == \"1\", but it is \"2\""), std::string::npos)
        << run.output;
}

} // namespace
