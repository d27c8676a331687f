/*
 * Drives a real headless game through script lines, with most attention to dump, whose JSON is
 * parsed and compared with the state of the engine. The fixture gives each test its own game and
 * data folder, and lines within a test build on each other. Dumps are checked for the camera, the
 * object in view, the window, widgets and ads. The ad test instead runs the built game as a child
 * process and reads the dumps from its output.
 */
#include "app/GameHost.h"
#include "app/script/ScriptRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/LookRay.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Widget.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The real game, in the shop scene, driven line by line.
class ScriptCommandsTest : public ::testing::Test {
protected:
    // The host needs the data folder when it is built, and the runner needs the host. The first
    // two frames go through the runner, and a failure there is fatal, so gtest skips the test
    // body.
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
    // A failed command is recorded but does not end the helper, as a fatal assertion cannot be
    // used in a function that returns a value. Output that is not JSON makes the parser throw,
    // which gtest reports as a failure of the test.
    nlohmann::json dump(const std::string& line) {
        const script::CommandResult result = run(line);
        EXPECT_TRUE(result.ok()) << line << ": " << result.error;
        return nlohmann::json::parse(result.output);
    }

    // The runner is declared last so that it is destroyed first, while the host it refers to still
    // exists; the data folder outlives both.
    testsupport::TempDir data;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<script::ScriptRunner> runner;
};

TEST_F(ScriptCommandsTest, PlayerCommandsDriveTheGameAndChecksSeeIt) {
    // The lines form one session and cannot be reordered freely: the mission must start before its
    // text is checked, the game must be resumed after the pause, and the order needs the player at
    // the screen. The order takes 2.11 from 13 coins and leaves 10.89.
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
    // All rows run in the same game, so the row expecting "but it is 13" also relies on the
    // refused commands before it having spent nothing.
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
    const uint64_t before = host->world().time().frameCount;
    // Nested counts multiply, here to 2 x 3 x 2 = 12 frames. The failing line below stops in the
    // first round of both levels, hence "repeat 1: repeat 1:" before the reason.
    ASSERT_TRUE(run("repeat 2 repeat 3 frames 2").ok());
    EXPECT_EQ(host->world().time().frameCount - before, 12u);
    const script::CommandResult failed = run("repeat 2 repeat 3 press Nothing");
    EXPECT_EQ(failed.error, "repeat 1: repeat 1: no object named Nothing");
}

TEST_F(ScriptCommandsTest, DeepRepeatNestingIsRefusedBeforeAnythingRuns) {
    const uint64_t before = host->world().time().frameCount;
    std::string line;
    // The nesting is far past the limit of 16, yet an accepted line would run one frame in all, so
    // the unchanged frame count proves that the refusal came first.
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
    // One print is one line, even for an absent key or for a value with a line break in it. This
    // lets a program that reads the output pair lines with commands.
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
    // The game does not advance between dumps, so the repeated dump and the single one after it
    // must agree to the last character.
    const std::string dumps = run("repeat 2 dump").output;
    EXPECT_EQ(std::count(dumps.begin(), dumps.end(), '\n'), 2) << dumps;
    EXPECT_EQ(dumps.substr(0, dumps.find('\n') + 1), run("dump").output);

    std::istringstream in("print setting Absent_key\nrepeat 2 print scene\nrepeat 2 press Nothing\n");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(in, out, errors, true), 1);
    EXPECT_EQ(out.str(), "\n2\n2\n");
}

TEST_F(ScriptCommandsTest, DumpGivesTheCameraAndWhereItLooks) {
    // The starting view fixes the convention for the angles: yaw 0 and pitch 0 look along positive
    // z.
    const nlohmann::json start = dump("dump")["camera"];
    EXPECT_EQ(start["yaw"], 0);
    EXPECT_EQ(start["pitch"], 0);
    EXPECT_EQ(start["forward"], nlohmann::json::parse("[0,0,1]"));

    ASSERT_TRUE(run("look @Screen_destination").ok());
    const nlohmann::json camera = dump("dump")["camera"];
    const nlohmann::json target = dump("dump @Screen_destination")["position"];
    // This holds the sum of squares until the root is taken below. Dividing the offset by the
    // length gives the unit vector that the camera's forward must match.
    double length = 0;
    double toTarget[3];
    for (int i = 0; i < 3; ++i) {
        toTarget[i] = target[i].get<double>() - camera["position"][i].get<double>();
        length += toTarget[i] * toTarget[i];
    }
    length = std::sqrt(length);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(camera["forward"][i].get<double>(), toTarget[i] / length, 1e-4) << i;
    // Degrees are turned into radians, at about 57.29578 degrees to the radian, since the standard
    // sine and cosine take radians.
    const double yaw = camera["yaw"].get<double>() / 57.29578;
    const double pitch = camera["pitch"].get<double>() / 57.29578;
    // Rebuilds the direction from the two angles, so that they are proved to agree with the
    // forward vector and not just to be present. Yaw 0 and pitch 0 give (0, 0, 1), as at the
    // start; yaw 90 would give (1, 0, 0).
    EXPECT_NEAR(std::sin(yaw) * std::cos(pitch), toTarget[0] / length, 1e-4);
    EXPECT_NEAR(-std::sin(pitch), toTarget[1] / length, 1e-4) << "a positive pitch looks down";
    EXPECT_NEAR(std::cos(yaw) * std::cos(pitch), toTarget[2] / length, 1e-4);
}

TEST_F(ScriptCommandsTest, DumpGivesWhatTheViewRestsOn) {
    // At the start the player faces the back wall across the shop.
    const nlohmann::json start = dump("dump")["look"];
    EXPECT_EQ(start["path"], "Scenery/BackWall");
    EXPECT_NEAR(start["distance"].get<double>(), 8.5, 1e-3);
    EXPECT_EQ(start["usable"], false);

    ASSERT_TRUE(run("look @Screen_destination").ok());
    ASSERT_TRUE(run("frames 1").ok()); // the look ray casts once a frame
    // The game's own look target is the reference: the dump must report the same object and
    // distance. Both the target and its object are asserted before they are dereferenced, as the
    // view may rest on nothing.
    const fpkit::LookTarget* target = fpkit::lookTarget(host->world());
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->object);
    const nlohmann::json look = dump("dump")["look"];
    EXPECT_EQ(look["path"], target->object->path());
    EXPECT_FLOAT_EQ(look["distance"].get<float>(), target->distance);

    fpkit::tiltCamera(*host->world().findWithTag("MainCamera"), -90.0f); // straight up, at the sky
    // The tilt alone does not update the target; another frame has to cast the ray again before
    // the dump can show that nothing is in view.
    ASSERT_TRUE(run("frames 1").ok());
    EXPECT_TRUE(dump("dump")["look"].is_null());
}

TEST_F(ScriptCommandsTest, DumpAsksTheWindowItRunsIn) {
    EXPECT_EQ(dump("dump")["pointerCaptured"], false) << "headless: no window holds the pointer";
    // Taken before a window is set, so this rectangle is in layout pixels and serves as the
    // baseline for the scaled one.
    const nlohmann::json headless = dump("dump Canvas/StartMission")["rect"];
    // Stands in for a real window through callbacks, one giving its size and one saying that the
    // pointer is held. The layout is 1280 by 720, so 1920 by 1080 scales both axes by 1.5.
    runner->setWindow({[] { return eng::Vec2(1920.0f, 1080.0f); }, [] { return true; }, {}});
    EXPECT_EQ(dump("dump")["pointerCaptured"], true);
    const nlohmann::json scaled = dump("dump Canvas/StartMission")["rect"];
    // Position and size must all scale. Rectangles are rounded to whole pixels both with and
    // without the window, so exact equality would be too strict.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(scaled[i].get<double>(), headless[i].get<double>() * 1.5, 1.0) << i;
}

TEST_F(ScriptCommandsTest, DumpOfAWidgetSaysWhereItIsAndWhetherAPressReachesIt) {
    struct Case {
        const char* before; // run first
        const char* widget;
        bool visible;
        bool interactable;
        bool onTop;
    };
    // The rows run in order in one game, and the fourth one pauses it for the fifth. They show
    // that the three flags are independent: the caption is visible and on top but takes no press,
    // while the mission button under the pause panel stays visible and interactable but is no
    // longer on top.
    const Case cases[] = {
        {"frames 1", "Canvas/StartMission", true, true, true},
        {"frames 1", "Canvas/StartMission/Caption", true, false, true},
        {"frames 1", "Canvas/Screen_panel/Market_panel/Order_milk", false, false, false},
        {"call MySuperMarketGameManager.PauseFunction", "Canvas/StartMission", true, true, false},
        {"frames 1", "Canvas/PausePnl/ResumeBtn", true, true, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run(c.before).ok()) << c.before;
        const nlohmann::json widget = dump(std::string("dump ") + c.widget);
        EXPECT_EQ(widget["visible"], c.visible) << c.widget;
        EXPECT_EQ(widget["interactable"], c.interactable) << c.widget;
        EXPECT_EQ(widget["onTop"], c.onTop) << c.widget;
        // Without a window, window pixels are layout pixels turned upside down.
        const ui::Rect rect = host->world().find(c.widget)->getComponent<ui::Widget>()->screenRect();
        // Layout y grows upwards and window y downwards, so the window's top edge comes from the
        // layout's upper edge: a max.y of 700 gives 720 - 700 = 20. Width and height are rounded
        // on their own, not worked out from rounded edges.
        const nlohmann::json expected = {std::lround(rect.min.x), std::lround(720.0f - rect.max.y),
                                         std::lround(rect.width()), std::lround(rect.height())};
        EXPECT_EQ(widget["rect"], expected) << c.widget;
    }
    // Both sides are numbers parsed from text and compared exactly, so the dump has to write the
    // colour with enough digits to give the same values.
    EXPECT_EQ(dump("dump Canvas/PausePnl/ResumeBtn")["color"],
              nlohmann::json::parse("[0.22745098,0.43137255,0.7058824,1]"));
    EXPECT_FALSE(dump("dump @Screen_destination").contains("rect")) << "not a widget";
}

// In a process of its own: the menu shows the app-open ad when the game starts.
TEST(ScriptDump, GivesTheAdsOnTheScreenWithTheirRectangles) {
    ASSERT_FALSE(testsupport::gameBinary().empty());
    testsupport::TempDir data;
    const auto run = testsupport::runProcess(
        testsupport::gameBinary(),
        {"--headless", "--scene", "1", "--data-dir", data.path().string(), "--script", "-"},
        "wait 3\n"
        "dump\n"
        "dump Canvas/RegisPnl/Window/NameInput\n"
        "ads close\n"
        "call QuillAdsCalling.ShowBannerTop\n"
        "call QuillAdsCalling.ShowRectangleBottomLeft\n"
        "wait 3\n"
        "dump\n"
        "dump Canvas/RegisPnl/Window/NameInput\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(run.output);
    // Only the dump commands print, so the output holds four JSON lines in script order: the game
    // and the name field with the app-open ad up, then both again once it is closed and two
    // banners are shown. A stray line in the output would make the parser throw.
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(lines, line);)
        dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 4u) << run.output;

    EXPECT_EQ(dumps[0]["fullscreen"]["format"], "app_open");
    // On the 1280-pixel-wide screen the left edge is 1280 - 20 - 64 = 1196.
    EXPECT_EQ(dumps[0]["fullscreen"]["close"], nlohmann::json::parse("[1196,20,64,64]"))
        << "64 pixels, 20 from the top right corner";
    EXPECT_EQ(dumps[0]["banners"], nlohmann::json::array());
    EXPECT_EQ(dumps[1]["onTop"], false) << "under the ad";

    EXPECT_TRUE(dumps[2]["fullscreen"].is_null());
    const nlohmann::json& banners = dumps[2]["banners"];
    // The count is fatal because the entries are indexed below. The banners are expected in the
    // order in which the script showed them.
    ASSERT_EQ(banners.size(), 2u) << banners;
    const nlohmann::json& top = banners[0]["rect"]; // adaptive: as wide as the screen
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(top[2], 1280);
    // The height of an adaptive banner is left open; it only has to take up some room.
    EXPECT_GT(top[3], 0);
    // The bottom edges of the banner and the screen meet, so its top lies at 720 - 250 = 470.
    EXPECT_EQ(banners[1]["rect"], nlohmann::json::parse("[0,470,300,250]"))
        << "a 300x250 rectangle, bottom left";
    EXPECT_EQ(banners[1]["unit"], "sim-test-unit/banner");
    // With the full-screen ad gone a press reaches the name field again, although both banners are
    // still up.
    EXPECT_EQ(dumps[3]["onTop"], true);
}

TEST_F(ScriptCommandsTest, AStreamStopsAtTheFirstFailingLineAndNamesIt) {
    std::istringstream in("frames 1\n# a comment\n\nexpect scene == 1\nframes 1\n");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(in, out, errors, false), 1);
    EXPECT_EQ(errors.str(), "line 4: expected scene == \"1\", but it is \"2\"\n");
}

TEST_F(ScriptCommandsTest, AStreamThatCannotBeReadFails) {
    // The status must be a failure although no command was ever run: an unreadable script is not
    // the same as an empty one.
    std::ifstream folder(data.path()); // opens, and every read fails
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(folder, out, errors, false), 1);
    EXPECT_EQ(errors.str(), "line 1: the script could not be read\n");
}

} // namespace
