/*
 * Checks that recorded SDL input survives the trip to a text file and back, and that a file which
 * cannot be played is refused with a message. The first test writes events through a Recorder and
 * reads them with parseRecording. The second feeds parseRecording damaged texts, many of them
 * built on header(). The last runs the built game as a process, since there the exit code and the
 * printed line are what count.
 */
#include "app/Recording.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testsupport::gameBinary;
using testsupport::runProcess;

std::string header(const std::string& version = app::gameVersion()) {
    return "supermarket-recording\nversion " + version + "\nseed 7\nscene 2\nwindow 1920 1080\n";
}

bool parse(const std::string& text, app::Recording& recording, std::string& error) {
    std::istringstream in(text);
    return app::parseRecording(in, recording, error);
}

TEST(Recording, EveryKindOfEventComesBackAsItWasRead) {
    // The vector zeroes each event, so fields not set below are 0. The event that is dropped must
    // stay last: back.events[i] is compared with events[i], and a gap earlier would shift the
    // indices.
    std::vector<SDL_Event> events(10);
    events[0].type = SDL_KEYDOWN;
    events[0].key.keysym.sym = SDLK_w;
    events[1].type = SDL_TEXTINPUT;
    // The text holds a two-byte UTF-8 letter and a space, and both must come back. The space after
    // \xa9 also ends the escape; a hex digit there would be taken into it.
    std::snprintf(events[1].text.text, sizeof events[1].text.text, "%s", "Caf\xc3\xa9 7");
    events[2].type = SDL_MOUSEMOTION;
    events[2].motion = {SDL_MOUSEMOTION, 0, 0, 0, 0, 640, 360, -12, 5};
    events[3].type = SDL_MOUSEBUTTONUP;
    events[3].button.button = SDL_BUTTON_LEFT;
    events[3].button.x = 10;
    events[3].button.y = 700;
    events[4].type = SDL_FINGERMOTION;
    events[4].tfinger.fingerId = 3;
    events[4].tfinger.x = 0.1f; // not exact in binary: must come back bit for bit
    events[4].tfinger.y = 2.0f / 3.0f;
    events[5].type = SDL_CONTROLLERAXISMOTION;
    events[5].caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    events[5].caxis.value = -32768;
    events[6].type = SDL_CONTROLLERBUTTONDOWN;
    events[6].cbutton.button = SDL_CONTROLLER_BUTTON_X;
    events[7].type = SDL_CONTROLLERDEVICEADDED;
    events[8].type = SDL_WINDOWEVENT;
    events[8].window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events[9].type = SDL_WINDOWEVENT;
    events[9].window.event = SDL_WINDOWEVENT_EXPOSED; // only redraws: not kept

    testsupport::TempDir dir;
    const std::string path = (dir.path() / "run.txt").string();
    app::Recorder recorder;
    std::string error;
    app::Recording started;
    started.version = app::gameVersion();
    started.seed = 7;
    started.windowSize = {1920.0f, 1080.0f};
    ASSERT_TRUE(recorder.open(path, started, error)) << error;
    // Two events share each frame: events 0 and 1 get frame 0, events 8 and 9 frame 4. So the
    // order within one frame is checked as well.
    for (size_t i = 0; i < events.size(); ++i)
        recorder.record(static_cast<long long>(i / 2), events[i]);
    ASSERT_TRUE(recorder.finish(40, 3, 1, error)) << error;

    app::Recording back;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(app::parseRecording(in, back, error)) << error;
    EXPECT_EQ(back.version, app::gameVersion());
    EXPECT_EQ(back.seed, 7u);
    EXPECT_EQ(back.windowSize, eng::Vec2(1920.0f, 1080.0f));
    EXPECT_EQ(back.frames, 40);
    EXPECT_EQ(back.sales, 3);
    EXPECT_EQ(back.batches, 1);
    ASSERT_EQ(back.events.size(), 9u);
    for (size_t i = 0; i < back.events.size(); ++i) {
        EXPECT_EQ(back.events[i].frame, static_cast<long long>(i / 2)) << i;
        EXPECT_EQ(back.events[i].event.type, events[i].type) << i;
    }
    EXPECT_EQ(back.events[0].event.key.keysym.sym, SDLK_w);
    EXPECT_STREQ(back.events[1].event.text.text, "Caf\xc3\xa9 7");
    EXPECT_EQ(back.events[2].event.motion.xrel, -12);
    EXPECT_EQ(back.events[2].event.motion.y, 360);
    EXPECT_EQ(back.events[3].event.button.y, 700);
    EXPECT_EQ(back.events[4].event.tfinger.x, 0.1f);
    EXPECT_EQ(back.events[4].event.tfinger.y, 2.0f / 3.0f);
    EXPECT_EQ(back.events[5].event.caxis.value, -32768);
    EXPECT_EQ(back.events[6].event.cbutton.button, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(back.events[8].event.window.event, SDL_WINDOWEVENT_FOCUS_LOST);
}

TEST(Recording, ADamagedFileSaysWhatIsWrongAndWhere) {
    struct Case {
        std::string text;
        const char* says;
    };
    // Frames may not go back (5, then 4), nor may the end come before the last event (3, then 2).
    // The 64 hexadecimal digits stand for 32 bytes, one too many for SDL's 32-byte text field with
    // its closing zero. The frame of twenty nines is beyond 64 bits and must be refused, not
    // wrapped.
    const Case cases[] = {
        {"", "line 1: the recording ends before its 'supermarket-recording' line"},
        {"PNG\x89\n", "line 1: expected the 'supermarket-recording' line"},
        {header().substr(0, 40), "the recording ends before"},
        {header(), "ends before its end line"},
        {header() + "0 key down 119 0\n", "ends before its end line"},
        {header() + "5 key down 119 0\n4 key up 119 0\nend 9 0 0\n",
         "line 7: an event line starts with its frame"},
        {header() + "3 key down 119 0\nend 2 0 0\n", "line 7: usage: end FRAMES"},
        {header() + "0 key sideways 119 0\nend 1 0 0\n", "line 6: usage: FRAME key down|up"},
        {header() + "0 text 41f\nend 1 0 0\n", "line 6: text takes its bytes in hexadecimal"},
        {header() + "0 text " + std::string(64, 'a') + "\nend 1 0 0\n", "line 6: text takes its bytes"},
        {header() + "0 motion 0 1e3 5 0 0\nend 1 0 0\n", "line 6: usage: FRAME motion"},
        {header() + "0 finger down 1 nan 0.5\nend 1 0 0\n", "line 6: usage: FRAME finger"},
        {header() + "0 axis 9 0\nend 1 0 0\n", "line 6: usage: FRAME axis"},
        {header() + "0 window closed\nend 1 0 0\n", "line 6: a window event is one of"},
        {header() + "0 teleport 1 2 3\nend 1 0 0\n", "line 6: unknown event 'teleport'"},
        {header() + "99999999999999999999 key down 1 0\nend 1 0 0\n", "line 6: an event line starts"},
        {header() + "end 1 0 0\n0 key down 1 0\n", "line 7: nothing may follow the end line"},
        {"supermarket-recording\nversion 1\nseed -1\n", "line 3: the seed is a whole number"},
        {"supermarket-recording\nversion 1\nseed 1\nscene 0\nwindow 0 720\n", "line 5: usage: window"},
        {"supermarket-recording\nversion 1\nseed 1\nscene 999\n", "line 4: the scene is 0, 1 or 2"},
        {"supermarket-recording\nversion 1\nseed 1\nscene 3\n", "line 4: the scene is 0, 1 or 2"},
        {"supermarket-recording\nversion 1\nseed 1\nscene -1\n", "line 4: the scene is 0, 1 or 2"},
    };
    for (const Case& c : cases) {
        app::Recording recording;
        std::string error;
        EXPECT_FALSE(parse(c.text, recording, error)) << c.text;
        // A substring is enough, so a case may give only the start of the message; where it
        // includes the line number, that is checked too.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
    }
}

TEST(Recording, OneFromAnotherVersionIsRefusedBeforeTheGameStarts) {
    const std::string binary = gameBinary();
    if (binary.empty()) GTEST_SKIP() << "SUPERMARKET_BIN is not set";
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "old.txt").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(path) << header("0.0.1+rec0") << "end 5 0 0\n";
    const auto result =
        runProcess(binary, {"--headless", "--data-dir", dir.path().string(), "--replay", path});
    EXPECT_EQ(result.exitCode, 2);
    // The whole output is compared, so anything else the game printed before it refused the file
    // would fail the test.
    EXPECT_EQ(result.output, "supermarket: the recording " + path +
                                 " is of version 0.0.1+rec0, this game is version " + app::gameVersion() +
                                 ": it cannot be replayed\n");
}

} // namespace
