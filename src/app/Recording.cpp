/*
 * Turns a run's device events into lines of text and back into SDL events, so that a run can be
 * played again. Recorder writes a header, then a line for each event kept, then an end line;
 * RecordingReader takes them back in that order and stops at the first line it cannot accept.
 * Recorder::record and readEvent are two halves of one grammar, so a change to one needs the same
 * change in the other and a new kRecordingFormat. ReplayFile puts a version check in front of the
 * reader, while parseRecording collects everything into memory.
 */
#include "app/Recording.h"

#include "app/Options.h"
#include "platform/engine/FromChars.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace app {

namespace {

// Raised whenever what a recording holds or how it is written changes.
constexpr int kRecordingFormat = 2;
// The first line of a recording and also the first name readHeader expects, so any other file is
// refused at line one.
constexpr const char* kMagic = "supermarket-recording";
// The highest frame number the reader takes, for event lines and for the end line alike.
constexpr long long kMaxFrames = 1'000'000'000;
// Far longer than any line a recording has: a file without line breaks is refused at once.
constexpr size_t kMaxLineBytes = 4096;

// The writer, the reader and isRecordedEvent share this table: a window event added here is at
// once kept, written and understood, though the reader's message lists the names separately.
struct WindowEventName {
    Uint8 id;
    const char* name;
};
constexpr std::array<WindowEventName, 8> kWindowEvents{{{SDL_WINDOWEVENT_FOCUS_LOST, "focus-lost"},
                                                        {SDL_WINDOWEVENT_FOCUS_GAINED, "focus-gained"},
                                                        {SDL_WINDOWEVENT_ENTER, "enter"},
                                                        {SDL_WINDOWEVENT_LEAVE, "leave"},
                                                        {SDL_WINDOWEVENT_SHOWN, "shown"},
                                                        {SDL_WINDOWEVENT_HIDDEN, "hidden"},
                                                        {SDL_WINDOWEVENT_MINIMIZED, "minimized"},
                                                        {SDL_WINDOWEVENT_RESTORED, "restored"}}};

// Null for an event the table lacks. isRecordedEvent uses that as its test, which is why record
// can print the name without checking it.
const char* windowEventName(Uint8 id) {
    for (const WindowEventName& e : kWindowEvents)
        if (e.id == id) return e.name;
    return nullptr;
}

// The shortest text that reads back as the same float (fmt's default for floating point).
std::string number(float value) {
    return fmt::format("{}", value);
}

// Two lowercase digits a byte, high half first: "A" is 0x41 and becomes "41". In this form typed
// text may hold spaces or any UTF-8 bytes and still be a single word of its line.
std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xC3 is negative and would index before the start
        // of kDigits.
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

const char* upDown(bool down) {
    return down ? "down" : "up";
}

// One line's words, read one at a time; every read says whether the word was there and whole.
// No line of a recording has more than kKept words, so the others are only counted.
class Words {
public:
    // Splits at spaces only, and a run of them counts as one. The words are views into the line,
    // so they hold only until the caller's string changes or goes away.
    explicit Words(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ')
                ++i;
            const size_t start = i;
            while (i < line.size() && line[i] != ' ')
                ++i;
            if (i > start) {
                if (count_ < kKept) words_[count_] = line.substr(start, i - start);
                ++count_;
            }
        }
    }
    size_t size() const { return count_; }
    // A word that is not there reads as empty text, which the typed reads below refuse, so callers
    // need not check the index first.
    std::string_view operator[](size_t i) const {
        return i < count_ && i < kKept ? words_[i] : std::string_view{};
    }

    // The number must fill the whole word: "12x" and "+5" both fail. A value too big for T fails
    // as well, as 300 does for a Uint8, and `out` is left alone on every failure.
    template <typename T> bool integer(size_t i, T& out, T low, T high) const {
        const std::string_view w = (*this)[i];
        T value{};
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (w.empty() || ec != std::errc{} || end != w.data() + w.size() || value < low || value > high)
            return false;
        out = value;
        return true;
    }
    bool real(size_t i, float& out, float low, float high) const {
        const std::string_view w = (*this)[i];
        float value = 0.0f;
        const auto [end, ec] = eng::fromChars(w.data(), w.data() + w.size(), value);
        // Written as a negated "inside the range" because a NaN fails both comparisons and is
        // refused this way; testing for "below or above" would let it through.
        if (w.empty() || ec != std::errc{} || end != w.data() + w.size() || !(value >= low && value <= high))
            return false;
        out = value;
        return true;
    }
    // "down" or "up".
    bool pressed(size_t i, bool& down) const {
        // Anything but "down" sets `down` to false, so it means something only when the result is
        // true.
        down = (*this)[i] == "down";
        return down || (*this)[i] == "up";
    }

private:
    static constexpr size_t kKept = 8;
    std::array<std::string_view, kKept> words_{};
    size_t count_ = 0;
};

// Undoes hex() into a C string. `capacity` counts the closing zero too, so a buffer of 32 takes at
// most 31 bytes, or 62 digits. Capital digits are refused, since hex() writes none. `out` may be
// partly filled when this fails.
bool unhex(std::string_view text, char* out, size_t capacity) {
    if (text.empty() || text.size() % 2 != 0 || text.size() / 2 >= capacity) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        // A zero byte would end the C string early and silently drop the text behind it.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        out[i / 2] = static_cast<char>(hi * 16 + lo);
    }
    out[text.size() / 2] = '\0';
    return true;
}

// The event of a line's words after the frame; an empty result when they make none.
std::string readEvent(const Words& w, SDL_Event& e) {
    // Fills in only what the line carries, so the caller must pass a cleared event; timestamps,
    // window ids and the like then stay zero. After a failure the event may be half filled. Word 0
    // is the frame, which peek() reads, so the counts checked below include it: a key line has
    // five words.
    constexpr int kCoord = 1'000'000; // pixels either way: any real window's events fit
    const std::string_view kind = w[1];
    bool down = false;
    if (kind == "key") {
        if (w.size() != 5 || !w.pressed(2, down)) return "usage: FRAME key down|up KEYCODE REPEAT";
        // The line has the key code but neither scan code nor modifiers, so those are zero in a
        // replayed key event.
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        if (!w.integer(3, e.key.keysym.sym, SDL_Keycode{-0x7fffffff}, SDL_Keycode{0x7fffffff}) ||
            !w.integer(4, e.key.repeat, Uint8{0}, Uint8{1}))
            return "a key takes a key code and a repeat flag 0 or 1";
    } else if (kind == "text") {
        e.type = SDL_TEXTINPUT;
        if (w.size() != 3 || !unhex(w[2], e.text.text, sizeof e.text.text))
            return "text takes its bytes in hexadecimal (1 to 31, no zero)";
    } else if (kind == "motion") {
        e.type = SDL_MOUSEMOTION;
        if (w.size() != 7 || !w.integer(2, e.motion.which, Uint32{0}, Uint32{0xffffffff}) ||
            !w.integer(3, e.motion.x, -kCoord, kCoord) || !w.integer(4, e.motion.y, -kCoord, kCoord) ||
            !w.integer(5, e.motion.xrel, -kCoord, kCoord) || !w.integer(6, e.motion.yrel, -kCoord, kCoord))
            return "usage: FRAME motion MOUSE X Y XREL YREL";
    } else if (kind == "button") {
        if (w.size() != 7 || !w.pressed(2, down)) return "usage: FRAME button down|up MOUSE BUTTON X Y";
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // The click count is not recorded: each button event comes back as a single click.
        e.button.clicks = 1;
        if (!w.integer(3, e.button.which, Uint32{0}, Uint32{0xffffffff}) ||
            !w.integer(4, e.button.button, Uint8{1}, Uint8{32}) ||
            !w.integer(5, e.button.x, -kCoord, kCoord) || !w.integer(6, e.button.y, -kCoord, kCoord))
            return "usage: FRAME button down|up MOUSE BUTTON X Y";
    } else if (kind == "finger") {
        const std::string_view phase = w[2];
        // A misspelt phase becomes a motion for a moment, but the test below looks at the word
        // itself and refuses it. Positions are accepted from -1 to 2, wider than the message says,
        // so a finger reported slightly off the edge still reads back.
        e.type = phase == "down" ? SDL_FINGERDOWN : phase == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
        if (w.size() != 6 || (phase != "down" && phase != "up" && phase != "move") ||
            !w.integer(3, e.tfinger.fingerId, SDL_FingerID{0}, SDL_FingerID{0x7fffffffffffffff}) ||
            !w.real(4, e.tfinger.x, -1.0f, 2.0f) || !w.real(5, e.tfinger.y, -1.0f, 2.0f))
            return "usage: FRAME finger down|up|move FINGER X Y (X and Y from 0 to 1)";
    } else if (kind == "pad") {
        const std::string_view change = w[2];
        // SDL gives a device index when a pad is added and an instance id when it is removed, so
        // what the number means depends on the word before it.
        e.type = change == "added" ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
        if (w.size() != 4 || (change != "added" && change != "removed") ||
            !w.integer(3, e.cdevice.which, Sint32{0}, Sint32{0x7fffffff}))
            return "usage: FRAME pad added|removed PAD";
    } else if (kind == "axis") {
        // Neither axis nor pad button lines say which pad they came from; `which` stays zero for
        // both.
        e.type = SDL_CONTROLLERAXISMOTION;
        if (w.size() != 4 || !w.integer(2, e.caxis.axis, Uint8{0}, Uint8{SDL_CONTROLLER_AXIS_MAX - 1}) ||
            !w.integer(3, e.caxis.value, Sint16{-32768}, Sint16{32767}))
            return "usage: FRAME axis AXIS VALUE";
    } else if (kind == "padbutton") {
        if (w.size() != 4 || !w.pressed(2, down)) return "usage: FRAME padbutton down|up BUTTON";
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        if (!w.integer(3, e.cbutton.button, Uint8{0}, Uint8{SDL_CONTROLLER_BUTTON_MAX - 1}))
            return "usage: FRAME padbutton down|up BUTTON";
    } else if (kind == "window") {
        e.type = SDL_WINDOWEVENT;
        bool known = false;
        for (const WindowEventName& name : kWindowEvents) {
            if (w[2] == name.name) {
                e.window.event = name.id;
                known = true;
            }
        }
        if (w.size() != 3 || !known)
            return "a window event is one of focus-lost, focus-gained, enter, leave, "
                   "shown, hidden, minimized, restored";
    } else {
        // A line with nothing after its frame ends here too, with an empty name between the
        // quotes.
        return "unknown event '" + std::string(kind) + "'";
    }
    return {};
}

} // namespace

// The release followed by "+rec2" at the present format. Replay compares the whole string, so
// raising either part shuts out earlier recordings. It must contain no space, as readHeader
// expects the version to be one word.
std::string gameVersion() {
    return std::string(SUPERMARKET_VERSION) + "+rec" + std::to_string(kRecordingFormat);
}

// Events, frames and counts keep their defaults, being unknown when a run starts; Recorder puts
// them on the event lines and the end line.
Recording recordingHeader(const Options& options, eng::Vec2 windowSize) {
    Recording header;
    header.version = gameVersion();
    header.seed = options.seed;
    header.scene = options.scene;
    header.windowSize = windowSize;
    return header;
}

// Each type accepted here needs its own case in Recorder::record, whose default branch takes
// whatever is left for a window event.
bool isRecordedEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return true;
    case SDL_WINDOWEVENT:
        return windowEventName(event.window.event) != nullptr;
    default:
        return false;
    }
}

// Empties a file that is already there. Binary mode keeps line ends as a bare '\n' on every
// platform.
bool Recorder::open(const std::string& path, const Recording& header, std::string& error) {
    path_ = path;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    // The order must match the list in readHeader. A failed write is not reported at this point:
    // the stream remembers it and finish() tells.
    out_ << kMagic << "\nversion " << header.version << "\nseed " << header.seed << "\nscene " << header.scene
         << "\nwindow " << number(header.windowSize.x) << ' ' << number(header.windowSize.y) << '\n';
    return true;
}

// Does nothing when no file is open, so a run without a recording can call it too. Frames must not
// go down from one call to the next, or the reader refuses the line. Pressing the A key after 12
// steps gives "12 key down 97 0".
void Recorder::record(long long frame, const SDL_Event& e) {
    if (!out_.is_open() || !isRecordedEvent(e)) return;
    out_ << frame << ' ';
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out_ << "key " << upDown(e.type == SDL_KEYDOWN) << ' ' << e.key.keysym.sym << ' '
             << (e.key.repeat != 0 ? 1 : 0);
        break;
    case SDL_TEXTINPUT:
        out_ << "text " << hex(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        out_ << "motion " << e.motion.which << ' ' << e.motion.x << ' ' << e.motion.y << ' ' << e.motion.xrel
             << ' ' << e.motion.yrel;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The cast matters: a Uint8 goes to a stream as a character, so button 1 would come out as
        // the byte 1 and not the digit. The axis and pad button numbers below need it for the same
        // reason.
        out_ << "button " << upDown(e.type == SDL_MOUSEBUTTONDOWN) << ' ' << e.button.which << ' '
             << static_cast<int>(e.button.button) << ' ' << e.button.x << ' ' << e.button.y;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        out_ << "finger "
             << (e.type == SDL_FINGERDOWN ? "down"
                 : e.type == SDL_FINGERUP ? "up"
                                          : "move")
             << ' ' << e.tfinger.fingerId << ' ' << number(e.tfinger.x) << ' ' << number(e.tfinger.y);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        out_ << "pad " << (e.type == SDL_CONTROLLERDEVICEADDED ? "added" : "removed") << ' '
             << e.cdevice.which;
        break;
    case SDL_CONTROLLERAXISMOTION:
        out_ << "axis " << static_cast<int>(e.caxis.axis) << ' ' << e.caxis.value;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out_ << "padbutton " << upDown(e.type == SDL_CONTROLLERBUTTONDOWN) << ' '
             << static_cast<int>(e.cbutton.button);
        break;
    default: // a window event
        out_ << "window " << windowEventName(e.window.event);
        break;
    }
    out_ << '\n';
}

// Without an open file there is nothing to lose, so that counts as success. `frames` must not be
// below the frame of the last event, or the reader refuses the end line.
bool Recorder::finish(long long frames, int sales, int batches, std::string& error) {
    if (!out_.is_open()) return true;
    out_ << "end " << frames << ' ' << sales << ' ' << batches << '\n';
    // Closing flushes what is still buffered, so the stream is tested only afterwards; a disk that
    // fills up at the last moment is noticed this way.
    out_.close();
    if (!out_) {
        error = "the recording " + path_ + " could not be written whole";
        return false;
    }
    return true;
}

RecordingReader::RecordingReader(std::istream& in) : lines_(in, kMaxLineBytes) {}

// Returns false so that callers can report and leave in one statement. The error stays set, and
// peek() reads no further once there is one.
bool RecordingReader::fail(const std::string& reason) {
    error_ = "line " + std::to_string(lines_.lineNumber()) + ": " + reason;
    return false;
}

// False means either the plain end of the input or a failure. Only a failure sets error_, and
// callers tell the two apart by that.
bool RecordingReader::readLine(std::string& line) {
    switch (lines_.next(line)) {
    case LineReader::Result::Line:
        return true;
    case LineReader::Result::TooLong:
        return fail("too long (more than " + std::to_string(kMaxLineBytes) + " bytes)");
    case LineReader::Result::Failed:
        return fail("the recording could not be read");
    case LineReader::Result::End:
        break;
    }
    return false;
}

bool RecordingReader::readHeader(Recording& r) {
    r = Recording{};
    std::string line;
    // The header: each of its lines in this order.
    const char* const header[] = {kMagic, "version", "seed", "scene", "window"};
    for (const char* name : header) {
        // At a plain end, the number reported is that of the line that should have come, one past
        // the last.
        if (!readLine(line)) {
            if (!error_.empty()) return false;
            error_ = "line " + std::to_string(lines_.lineNumber() + 1) + ": the recording ends before its '" +
                     name + "' line";
            return false;
        }
        const Words w(line);
        // Blank lines are not skipped in the header: one has no first word and fails here.
        if (w[0] != name) return fail(std::string("expected the '") + name + "' line");
        const std::string_view key = name;
        if (key == kMagic) {
            if (w.size() != 1) return fail("not a recording");
        } else if (key == "version") {
            if (w.size() != 2) return fail("usage: version VERSION");
            // Copied, because the word points into `line`, which the next read overwrites.
            r.version = std::string(w[1]);
        } else if (key == "seed") {
            if (w.size() != 2 || !w.integer(1, r.seed, Uint32{0}, Uint32{0xffffffff}))
                return fail("the seed is a whole number from 0 to 4294967295");
        } else if (key == "scene") {
            // The scenes --scene takes: a replay into a scene that does not exist would play nothing.
            if (w.size() != 2 || !w.integer(1, r.scene, 0, 2))
                return fail("the scene is 0, 1 or 2 (bootstrap, menu, shop)");
        } else if (w.size() != 3 || !w.real(1, r.windowSize.x, 1.0f, 100000.0f) ||
                   !w.real(2, r.windowSize.y, 1.0f, 100000.0f)) {
            return fail("usage: window WIDTH HEIGHT (1 to 100000 pixels)");
        }
    }
    return true;
}

// Repeated calls give the same event until pop(). The pointer leads to next_, so it must not be
// used after a later peek() has read another line.
const StampedEvent* RecordingReader::peek() {
    if (hasNext_) return &next_;
    if (ended_ || !error_.empty()) return nullptr;
    std::string& line = line_;
    while (readLine(line)) {
        const Words w(line);
        if (w.size() == 0) continue;
        if (w[0] == "end") {
            // The run cannot be shorter than its events: after an event at frame 12, "end 11" is
            // refused and "end 12" is accepted.
            if (w.size() != 4 || !w.integer(1, frames_, lastFrame_, kMaxFrames) ||
                !w.integer(2, sales_, 0, 1'000'000'000) || !w.integer(3, batches_, 0, 1'000'000'000)) {
                fail("usage: end FRAMES SALES BATCHES (FRAMES not before the last event)");
                return nullptr;
            }
            // The end line comes last: what follows it is damage too.
            while (readLine(line)) {
                // Blank lines after the end line do no harm.
                if (Words(line).size() != 0) {
                    fail("nothing may follow the end line");
                    return nullptr;
                }
            }
            // The loop above also stops at a line that is too long or a failed read, so only a
            // clean end of input counts as ended.
            if (error_.empty()) ended_ = true;
            return nullptr;
        }
        if (!w.integer(0, next_.frame, lastFrame_, kMaxFrames)) {
            fail("an event line starts with its frame, a whole number not below the last one's");
            return nullptr;
        }
        // Cleared each time, since readEvent sets only some fields and values of the previous
        // event would show through in the rest.
        next_.event = SDL_Event{};
        if (const std::string reason = readEvent(w, next_.event); !reason.empty()) {
            fail(reason);
            return nullptr;
        }
        lastFrame_ = next_.frame;
        hasNext_ = true;
        return &next_;
    }
    // The input ran out with no error of its own and no end line.
    if (error_.empty()) fail("the recording ends before its end line (cut short?)");
    return nullptr;
}

// While an event waits to be popped the answer is true whatever the count. Once the end line is
// read its number decides: with "end 100", 99 frames done asks for one more and 100 stops.
bool RecordingReader::wantsFrame(long long framesDone) {
    peek(); // the next event, or the end line with the number of frames
    return error_.empty() && (!ended_ || framesDone < frames_);
}

bool parseRecording(std::istream& in, Recording& r, std::string& error) {
    RecordingReader reader(in);
    if (!reader.readHeader(r)) {
        error = reader.error();
        return false;
    }
    for (const StampedEvent* event = reader.peek(); event != nullptr; event = reader.peek()) {
        r.events.push_back(*event);
        reader.pop();
    }
    // peek() gives null for the end and for damage alike; ended() tells which. On failure `r`
    // keeps the events read up to there.
    if (!reader.ended()) {
        error = reader.error();
        return false;
    }
    r.frames = reader.frames();
    r.sales = reader.sales();
    r.batches = reader.batches();
    return true;
}

bool ReplayFile::open(const std::string& path, std::string& error) {
    path_ = path;
    // Starts from the beginning on every call: a new stream and a new reader, so no position, last
    // frame or error is left from an earlier pass.
    auto opened = [&] {
        in_ = std::ifstream(path, std::ios::binary);
        reader_ = std::make_unique<RecordingReader>(in_);
        return static_cast<bool>(in_);
    };
    auto damaged = [&] {
        error = "the recording " + path + ", " + reader_->error();
        return false;
    };
    if (!opened()) {
        error = "cannot read the recording " + path;
        return false;
    }
    if (!reader_->readHeader(header_)) return damaged();
    // Compared before any event line is read, so a recording in another format gets this message
    // and not a complaint about one of its lines.
    if (header_.version != gameVersion()) {
        error = "the recording " + path + " is of version " + header_.version + ", this game is version " +
                gameVersion() + ": it cannot be replayed";
        return false;
    }
    // A file is read through once before the game starts, event by event, so that damage anywhere
    // refuses it at once; a pipe can be read only once, and its damage ends the replay where it is.
    std::error_code ignored;
    // A file whose kind cannot be found out counts as not regular and is played without the first
    // pass.
    if (!std::filesystem::is_regular_file(path, ignored)) return true;
    while (reader_->peek() != nullptr)
        reader_->pop();
    if (!reader_->ended()) return damaged();
    Recording again;
    // The first pass used up the stream. Reading the header again, into a spare, leaves the reader
    // just before the first event, where play begins; header_ keeps what was read first.
    if (!opened() || !reader_->readHeader(again)) {
        error = "cannot read the recording " + path + " again";
        return false;
    }
    return true;
}

std::string ReplayFile::damage() const {
    if (reader_->error().empty()) return {};
    return "the recording " + path_ + ", " + reader_->error();
}

} // namespace app
