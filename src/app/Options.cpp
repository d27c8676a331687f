/*
 * Turns the command line into an Options value or a one-line error. parseOptions walks the
 * arguments once from left to right, taking an option's value along with it, and returns at the
 * first argument it can't accept; combinations are judged only after the walk, so the order of the
 * options doesn't matter to them. An empty error means success, and on failure the options hold
 * whatever was read before it. Given twice, an option with a value keeps the last one, except
 * --set, which collects them.
 */
#include "app/Options.h"

#include "app/script/Numbers.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

// The whole text must be a number that fits Int: from_chars takes no leading space or plus sign,
// and empty text fails. For '12x' it stores 12 and stops at the x, so ptr differs from end and the
// result is false with out already changed.
template <class Int> bool parseInteger(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

// The ranges and defaults are plain text, separate from the checks in parseOptions: widening
// --scene past 2, say, means changing this text, the check and its error message.
std::string usage() {
    return "Usage: supermarket [options]\n"
           "  (no options)         play the game in a window\n"
           "  --headless           run without a window, GPU or sound, on a fixed 1/60 s frame clock\n"
           "  --seconds S          headless: run S seconds of frames (0 to 10000000), then exit\n"
           "  --scene N            start in scene N (0 bootstrap, 1 menu, 2 shop); default 0\n"
           "  --data-dir DIR       keep the saved game in DIR instead of the user's data folder\n"
           "  --seed N             seed of the shared random generator; default 1\n"
           "  --script FILE        run a command script (FILE or - for standard input)\n"
           "  --autoplay           let the bot play a new game through three batches\n"
           "  --batches N          with --autoplay: play N batches of three sales instead\n"
           "  --by-hand [DEVICE]   with --autoplay: play with device events only (mouse, touch or pad;\n"
           "                       x11: the mouse and keyboard as real X events, in a window)\n"
           "  --record FILE        write the device events of a window's run or of --by-hand to FILE\n"
           "  --replay FILE        play a recording's events again (with --script: then the script)\n"
           "  --shots DIR          with --by-hand in a window: save a picture of each mission step\n"
           "  --screenshot FILE    save the last frame as PNG\n"
           "  --gles               use an OpenGL ES 3.0 context (the phone path)\n"
           "  --window WxH         open the window W by H (default: the last size, fitted to the screen)\n"
           "  --set KEY=VALUE      a setting of a subsystem (listed below)\n"
           "  --verbose            echo the game's debug log to standard error\n"
           "  --help               show this text\n";
}

ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i on to the value, so the loop doesn't read it again as an option. The next
        // argument is taken whatever it looks like: '--script --headless' names a file
        // '--headless'. When this returns false the error is already set, so callers just return.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                result.error = "option " + std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--by-hand") {
            // The device is optional: mouse and keyboard unless a device name follows.
            o.byHand = "mouse";
            // Only a known device name is consumed. In '--by-hand --headless' the second word
            // stays for the next turn of the loop, and in '--by-hand tablet' the next turn rejects
            // 'tablet' as unknown.
            if (i + 1 < argc) {
                const std::string_view next = argv[i + 1];
                if (next == "mouse" || next == "touch" || next == "pad" || next == "x11") {
                    o.byHand = std::string(next);
                    ++i;
                }
            }
        } else if (arg == "--gles") {
            o.gles = true;
        } else if (arg == "--seconds") {
            if (!value(v)) return result;
            double seconds = 0;
            if (!script::parseSeconds(v, seconds)) {
                result.error = "--seconds takes " + std::string(script::kSecondsRange) + ", not '" +
                               std::string(v) + "'";
                return result;
            }
            o.seconds = seconds;
        } else if (arg == "--scene") {
            if (!value(v)) return result;
            // The range is tested second, once the value is known to be parsed: 3 parses and is
            // then turned down.
            if (!parseInteger(v, o.scene) || o.scene < 0 || o.scene > 2) {
                result.error = "--scene takes 0, 1 or 2, not '" + std::string(v) + "'";
                return result;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            o.dataDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            if (!parseInteger(v, o.seed)) {
                result.error =
                    "--seed takes a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
                return result;
            }
        } else if (arg == "--batches") {
            if (!value(v)) return result;
            if (!parseInteger(v, o.autoplayBatches) || o.autoplayBatches < 1) {
                result.error = "--batches takes a whole number of at least 1, not '" + std::string(v) + "'";
                return result;
            }
        } else if (arg == "--script") {
            if (!value(v)) return result;
            // An empty name would otherwise pass unnoticed, since an empty script means no script
            // to the code that runs it.
            if (v.empty()) {
                result.error = "--script needs a file, or - for standard input";
                return result;
            }
            o.script = std::string(v);
        } else if (arg == "--record" || arg == "--replay") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = std::string(arg) + " needs a file";
                return result;
            }
            (arg == "--record" ? o.record : o.replay) = std::string(v);
        } else if (arg == "--shots") {
            if (!value(v)) return result;
            o.shotsDir = std::string(v);
        } else if (arg == "--screenshot") {
            if (!value(v)) return result;
            o.screenshot = std::string(v);
        } else if (arg == "--window") {
            if (!value(v)) return result;
            o.window = parseWindowSize(v);
            if (!o.window) {
                result.error = "--window takes " + windowSizeRange() + ", not '" + std::string(v) + "'";
                return result;
            }
        } else if (arg == "--set") {
            if (!value(v)) return result;
            // Only the presence of '=' is checked here: neither key nor value is looked at, and
            // further '=' signs may follow.
            if (v.find('=') == std::string_view::npos) {
                result.error = "--set takes KEY=VALUE, not '" + std::string(v) + "'";
                return result;
            }
            o.extra.emplace_back(v);
        } else {
            result.error = "unknown option '" + std::string(arg) + "' (see --help)";
            return result;
        }
    }
    // The first clash found is the one reported. '--headless --record f' is refused, while adding
    // --autoplay --by-hand lets it through, because the hand bot's events go through DeviceInput,
    // which is what a recorder listens to. byHand is never empty once --by-hand is given, so empty
    // means it was absent.
    if (!o.replay.empty() && (o.autoplay || !o.record.empty()))
        result.error = "--replay plays a recording alone: not with --autoplay or --record";
    else if (o.byHand == "x11" && o.headless)
        result.error =
            "--by-hand x11 sends its events through the X server: it needs a window, not --headless";
    else if (!o.record.empty() && o.headless && (!o.autoplay || o.byHand.empty()))
        result.error =
            "--record needs a window or --autoplay --by-hand: headless, nothing else reads devices";
    return result;
}

} // namespace app
