// Inputs that would grow the game's memory without end: a script or recording without line
// breaks, a recording far longer than memory, a repeat that prints for ever. Lines have a limit
// with a clear error, a recording is read as the replay reaches it, and what `repeat` prints goes
// out as it is printed.

#include "app/GameHost.h"
#include "app/Recording.h"
#include "app/script/ScriptRunner.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using testsupport::gameBinary;
using testsupport::runProcess;

// Serves `prefix`, then bytes of `fill` until `cap` bytes in all (end of stream after that), one
// small buffer at a time; counts what it handed out.
class EndlessBytes : public std::streambuf {
public:
    EndlessBytes(std::string prefix, char fill, size_t cap)
        : prefix_(std::move(prefix)), fill_(fill), cap_(cap) {}
    size_t served() const { return served_; }

protected:
    int_type underflow() override {
        if (served_ >= cap_) return traits_type::eof();
        const size_t n = std::min(sizeof buffer_, cap_ - served_);
        for (size_t i = 0; i < n; ++i)
            buffer_[i] = served_ + i < prefix_.size() ? prefix_[served_ + i] : fill_;
        served_ += n;
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::string prefix_;
    char fill_;
    size_t cap_;
    size_t served_ = 0;
    char buffer_[256];
};

class ScriptLines : public ::testing::Test {
protected:
    void SetUp() override {
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        host = std::make_unique<app::GameHost>(options);
        host->world().loadSceneNow(2);
        runner = std::make_unique<script::ScriptRunner>(*host);
    }
    testsupport::TempDir data;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<script::ScriptRunner> runner;
};

TEST_F(ScriptLines, ALineBeyondTheLimitIsRefusedByItsNumber) {
    const size_t limit = script::ScriptRunner::kMaxLineBytes;
    struct Case {
        std::string text;
        int code;
        std::string output;
        std::string errors;
    };
    const std::string tooLong = "line 2: too long (more than " + std::to_string(limit) + " bytes)\n";
    const Case cases[] = {
        {"print scene\nprint " + std::string(limit, 'x') + "\nprint scene\n", 1, "2\n", tooLong},
        // A line of exactly the limit is still read.
        {"print scene\n" + std::string(limit - 11, ' ') + "print scene\n", 0, "2\n2\n", ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(runner->runStream(in, out, errors, false), c.code);
        EXPECT_EQ(out.str(), c.output);
        EXPECT_EQ(errors.str(), c.errors);
    }
}

TEST_F(ScriptLines, AStreamWithoutLineBreaksIsReadNoFurtherThanTheLimit) {
    EndlessBytes zeros("", '\0', 64u << 20);
    std::istream in(&zeros);
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(in, out, errors, true), 1);
    EXPECT_EQ(errors.str(), "line 1: too long (more than " +
                                std::to_string(script::ScriptRunner::kMaxLineBytes) + " bytes)\n");
    EXPECT_LE(zeros.served(), script::ScriptRunner::kMaxLineBytes + 1024);
}

// Records what had been written each time the stream was flushed.
class FlushLog : public std::stringbuf {
public:
    std::vector<std::string> flushes;

protected:
    int sync() override {
        flushes.push_back(str());
        return 0;
    }
};

TEST_F(ScriptLines, ARepeatedPrintGoesOutEveryTimeItPrints) {
    FlushLog log;
    std::ostream out(&log);
    std::istringstream in("repeat 3 print scene\nrepeat 2 repeat 2 print count\n");
    std::ostringstream errors;
    EXPECT_EQ(runner->runStream(in, out, errors, true), 0) << errors.str();
    const std::vector<std::string> expected = {"2\n",
                                               "2\n2\n",
                                               "2\n2\n2\n",
                                               "2\n2\n2\n0\n",
                                               "2\n2\n2\n0\n0\n",
                                               "2\n2\n2\n0\n0\n0\n",
                                               "2\n2\n2\n0\n0\n0\n0\n"};
    std::vector<std::string> distinct;
    for (const std::string& text : log.flushes)
        if (distinct.empty() || distinct.back() != text) distinct.push_back(text);
    EXPECT_EQ(distinct, expected);
}

// A recording whose events are made only as the reader asks for them, as a pipe would bring them.
class LazyRecording : public std::streambuf {
public:
    explicit LazyRecording(long long events) : events_(events) {
        pending_ =
            "supermarket-recording\nversion " + app::gameVersion() + "\nseed 1\nscene 0\nwindow 1280 720\n";
    }
    long long made() const { return made_; }

protected:
    int_type underflow() override {
        if (pending_.empty()) {
            if (made_ > events_) return traits_type::eof();
            pending_ = made_ < events_ ? std::to_string(made_) + " key down 119 0\n"
                                       : "end " + std::to_string(events_) + " 0 0\n";
            ++made_;
        }
        current_.swap(pending_);
        pending_.clear();
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    long long events_;
    long long made_ = 0;
    std::string pending_;
    std::string current_;
};

TEST(RecordingReader, TakesTheEventsOfAStreamAsTheyAreReached) {
    constexpr long long kEvents = 100000;
    LazyRecording source(kEvents);
    std::istream in(&source);
    app::RecordingReader reader(in);
    app::Recording header;
    ASSERT_TRUE(reader.readHeader(header)) << reader.error();
    long long seen = 0;
    for (const app::StampedEvent* event = reader.peek(); event != nullptr; event = reader.peek()) {
        EXPECT_EQ(event->frame, seen);
        ASSERT_LE(source.made(), seen + 2) << "the reader reads ahead no more than the next event";
        reader.pop();
        ++seen;
    }
    EXPECT_EQ(seen, kEvents);
    EXPECT_TRUE(reader.ended()) << reader.error();
    EXPECT_EQ(reader.frames(), kEvents);
}

TEST(RecordingReader, ALineWithoutBreakIsRefusedAtTheLimit) {
    EndlessBytes zeros("supermarket-recording\nversion 1\n", '\0', 64u << 20);
    std::istream in(&zeros);
    app::RecordingReader reader(in);
    app::Recording header;
    EXPECT_FALSE(reader.readHeader(header));
    EXPECT_EQ(reader.error(), "line 3: too long (more than 4096 bytes)");
    EXPECT_LE(zeros.served(), 8192u);
}

// The game on devices without line breaks: refused at once with the line's number.
TEST(BoundedInput, TheGameRefusesAnInputWithoutLineBreaks) {
    ASSERT_FALSE(gameBinary().empty());
    testsupport::TempDir data;
    const std::string dir = data.path().string();
    const auto script = runProcess(gameBinary(), {"--headless", "--data-dir", dir, "--script", "/dev/zero"});
    EXPECT_EQ(script.exitCode, 1);
    EXPECT_EQ(script.output, "line 1: too long (more than 1048576 bytes)\n");
    const auto replay = runProcess(gameBinary(), {"--headless", "--data-dir", dir, "--replay", "/dev/zero"});
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_EQ(replay.output,
              "supermarket: the recording /dev/zero, line 1: too long (more than 4096 bytes)\n");
}

} // namespace

// A recording from a pipe is played as it comes; damage in it ends the replay with the line.
TEST(BoundedInput, ARecordingFromAPipeIsPlayedAsItComes) {
    ASSERT_FALSE(gameBinary().empty());
    testsupport::TempDir data;
    const std::string header =
        "supermarket-recording\nversion " + app::gameVersion() + "\nseed 1\nscene 1\nwindow 1280 720\n";
    const std::vector<std::string> args = {"--headless", "--data-dir", data.path().string(), "--replay",
                                           "/dev/stdin"};
    const auto played =
        runProcess(gameBinary(), args, header + "3 key down 119 0\n9 key up 119 0\nend 30 0 0\n");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.rfind("summary: coins 0, stage 0", 0), 0u) << played.output;
    const auto damaged =
        runProcess(gameBinary(), args, header + "3 key down 119 0\n9 key sideways\nend 30 0 0\n");
    EXPECT_EQ(damaged.exitCode, 2);
    EXPECT_EQ(damaged.output,
              "supermarket: the recording /dev/stdin, line 7: usage: FRAME key down|up KEYCODE REPEAT\n");
}
