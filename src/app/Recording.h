#pragma once

#include "platform/engine/Math.h"

#include <SDL_events.h>

#include <cstdint>
#include <fstream>
#include <istream>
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

// Reads a whole recording; false with one line saying what is wrong (and on which line).
bool parseRecording(std::istream& in, Recording& recording, std::string& error);
// Reads the file and checks its version; false with the line to print.
bool loadRecording(const std::string& path, Recording& recording, std::string& error);

} // namespace app
