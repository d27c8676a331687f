#pragma once

#include "app/LineReader.h"
#include "platform/engine/Math.h"

#include <SDL_events.h>

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct Options;

// The game's version as a recording names it: the release in CMake and the number of the
// recording format. A replay plays only a recording of the same version (docs/scripting.md).
std::string gameVersion();

// A device event and the frame it was read in (the number of frames stepped before it).
struct StampedEvent {
    long long frame = 0;
    SDL_Event event{};
};

// The device events of a run, with what a replay needs to start as the run did.
struct Recording {
    std::string version;
    uint32_t seed = 1;
    int scene = 0;
    eng::Vec2 windowSize{1280.0f, 720.0f}; // the coordinates of its mouse events
    std::vector<StampedEvent> events;      // in the order they were read
    long long frames = 0;                  // the frames the run stepped
    int sales = 0;                         // what the by-hand bot counted (0 for a person's run)
    int batches = 0;
};

// The header of a recording of a run started with these options in a window of this size.
Recording recordingHeader(const Options& options, eng::Vec2 windowSize);

// Whether the event is one a recording keeps (keys, text, mouse, fingers, pad, the window's
// focus and visibility): what moves the game, not what only redraws the window.
bool isRecordedEvent(const SDL_Event& event);

// Writes a recording as it happens: the header at once, an event a line, the end line last.
class Recorder {
public:
    // False with the reason when the file cannot be written.
    bool open(const std::string& path, const Recording& header, std::string& error);
    void record(long long frame, const SDL_Event& event);
    // Writes the end line; false with the reason when the file could not be written whole.
    bool finish(long long frames, int sales, int batches, std::string& error);

private:
    std::ofstream out_;
    std::string path_;
};

// Reads a recording a line at a time: the header first, then its events one by one as they are
// asked for, so that a replay keeps no more of it than the next event. Lines are at most 4 KB.
class RecordingReader {
public:
    explicit RecordingReader(std::istream& in);

    // The header lines into `header` (no events, no end); false with error().
    bool readHeader(Recording& header);
    // The next event, read on the first call after pop(); nullptr at the end line (ended()) or at
    // damage (error()). The end line is checked to come last.
    const StampedEvent* peek();
    void pop() { hasNext_ = false; }
    // Whether a replay that has run `framesDone` frames runs another: until the end line's frames,
    // and not past damage. Reads ahead as far as the next event.
    bool wantsFrame(long long framesDone);

    bool ended() const { return ended_; }
    // "line N: reason", empty while nothing is wrong.
    const std::string& error() const { return error_; }
    // From the end line, once ended().
    long long frames() const { return frames_; }
    int sales() const { return sales_; }
    int batches() const { return batches_; }

private:
    bool readLine(std::string& line);
    bool fail(const std::string& reason);

    LineReader lines_;
    std::string line_; // kept, so that reading a line allocates nothing once it has grown
    StampedEvent next_;
    bool hasNext_ = false;
    bool ended_ = false;
    std::string error_;
    long long lastFrame_ = 0;
    long long frames_ = 0;
    int sales_ = 0;
    int batches_ = 0;
};

// Reads a whole recording into memory (tests, the fuzzer); false with one line saying what is
// wrong (and on which line).
bool parseRecording(std::istream& in, Recording& recording, std::string& error);

// The recording a replay plays, read as it plays.
class ReplayFile {
public:
    // Opens the file and checks its header and version; a regular file is also read through once,
    // so that damage anywhere in it refuses it before the game starts. False with the line to print.
    bool open(const std::string& path, std::string& error);
    // Its seed, scene and window (without events).
    const Recording& header() const { return header_; }
    RecordingReader& reader() { return *reader_; }
    // The line to print about damage met while playing (a pipe is checked only as it is read).
    std::string damage() const;

private:
    std::string path_;
    std::ifstream in_;
    std::unique_ptr<RecordingReader> reader_;
    Recording header_;
};

} // namespace app
