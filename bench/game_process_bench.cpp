// The game binary as a player starts it (the supermarket next to this program, or $SUPERMARKET_BIN):
//  - StartupToMenuFrame: from the start of the process to the end of the menu's first frame,
//    headless (the bootstrap scene runs one frame, then the menu loads and runs its first);
//  - Autoplay/N: the bot playing a new game through N batches (its usual three, one, a hundred):
//    game seconds per wall second, and the peak resident memory of the process. The saved game
//    lives in the temporary folder ($TMPDIR), so the caller picks the file system;
//  - HandBot/N: the same with the bot playing by touch events alone (--by-hand touch), headless;
//  - WindowedStartupToMenuFrame, WindowedShop: the same start-up with a window (to the menu's first
//    frame on screen), and five seconds of the shop on the real clock in a window: its peak
//    resident memory. These need a display (run under xvfb-run) and are skipped without one;
//  - WindowedPlayStartup: real play, no script: from the start of the process to the game's log
//    line for the menu's first frame presented, then the game is asked to quit;
//  - Floor*: the floors the figures are compared with, programs of SDL2 and GL alone next to this
//    one (bench/floor_*.cpp): an SDL2 program's start-up, an empty window's first frame and its
//    peak memory over the same five seconds as the shop's.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string besideThis(const std::string& name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

std::string gameBinary() {
    if (const char* path = std::getenv("SUPERMARKET_BIN")) return path;
    return besideThis("supermarket");
}

struct Run {
    bool ok = false;
    double seconds = 0; // until the first line of output, or the end
    long peakKiB = 0;   // of the child
    std::string output;
};

// What a run is timed to: the end of the process, its first line of output, or the first line
// (of standard output or error) that contains `text`, after which the process is asked to quit.
struct Until {
    enum Kind { Exit, FirstLine, Text } kind = Exit;
    std::string text;
};

// Runs `program` with `input` on standard input, timed to `until`.
Run runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
               const Until& until) {
    Run run;
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return run;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto began = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (until.kind == Until::Text) dup2(out[1], STDERR_FILENO);
        close(in[1]);
        close(out[0]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) perror("write");
    close(in[1]);
    char buffer[4096];
    ssize_t n;
    bool timed = false;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<size_t>(n));
        if (timed) continue;
        const bool reached = until.kind == Until::FirstLine ? run.output.find('\n') != std::string::npos
                             : until.kind == Until::Text    ? run.output.find(until.text) != std::string::npos
                                                            : false;
        if (!reached) continue;
        run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        timed = true;
        if (until.kind == Until::Text) kill(pid, SIGTERM); // SDL turns it into a quit event
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!timed) run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (until.kind == Until::Exit || timed);
    return run;
}

// Runs the game; times it until the first line of output when `untilFirstLine`, else until it exits.
Run runGame(const std::vector<std::string>& args, const std::string& input, bool untilFirstLine) {
    return runProgram(gameBinary(), args, input, untilFirstLine ? Until{Until::FirstLine, ""} : Until{});
}

struct DataFolder {
    fs::path path = fs::temp_directory_path() / ("supermarket-bench-data-" + std::to_string(getpid()));
    DataFolder() { fs::remove_all(path); }
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void StartupToMenuFrame(benchmark::State& state) {
    DataFolder data;
    // A saved game that exists already, as on every start but the first.
    runGame({"--headless", "--data-dir", data.path.string(), "--script", "-"}, "frames 2\n", false);
    for (auto _ : state) {
        const Run run = runGame({"--headless", "--data-dir", data.path.string(), "--script", "-"},
                                "frames 2\nprint scene\n", true);
        if (!run.ok || run.output != "1\n") {
            state.SkipWithError("the game did not reach the menu");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(StartupToMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs the bot through state.range(0) batches per iteration, with `extra` options after
// --autoplay, and reports game seconds per wall second and the peak resident memory.
void playBatches(benchmark::State& state, const std::vector<std::string>& extra, const char* failure) {
    const std::string batches = std::to_string(state.range(0));
    double gameSeconds = 0;
    double wallSeconds = 0;
    long peakKiB = 0;
    for (auto _ : state) {
        DataFolder data;
        std::vector<std::string> args{"--headless", "--autoplay"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--batches", batches, "--data-dir", data.path.string()});
        const Run run = runGame(args, "", false);
        const size_t at = run.output.find("game time ");
        if (!run.ok || at == std::string::npos) {
            state.SkipWithError(failure);
            return;
        }
        gameSeconds += std::atof(run.output.c_str() + at + 10);
        wallSeconds += run.seconds;
        peakKiB = std::max(peakKiB, run.peakKiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["game_seconds_per_second"] = gameSeconds / wallSeconds;
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

void Autoplay(benchmark::State& state) {
    playBatches(state, {}, "the autoplay did not finish");
}
// One run per repetition: scripts/bench.sh repeats them, alternating the figures it compares.
BENCHMARK(Autoplay)->Arg(3)->Arg(1)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void HandBot(benchmark::State& state) {
    playBatches(state, {"--by-hand", "touch"}, "the hand bot did not finish");
}
BENCHMARK(HandBot)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void FloorSdlStartup(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = runProgram(besideThis("floor_sdl"), {}, "", Until{Until::FirstLine, ""});
        if (!run.ok) {
            state.SkipWithError("floor_sdl did not run");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(FloorSdlStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return true;
    state.SkipWithError("no display");
    return false;
}

void WindowedStartupToMenuFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    DataFolder data;
    runGame({"--data-dir", data.path.string(), "--script", "-"}, "frames 2\n", false);
    for (auto _ : state) {
        // `show` draws the frame just run and presents it.
        const Run run = runGame({"--data-dir", data.path.string(), "--script", "-"},
                                "frames 2\nshow\nprint scene\n", true);
        if (!run.ok || run.output != "1\n") {
            state.SkipWithError("the windowed game did not reach the menu");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(WindowedStartupToMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void WindowedPlayStartup(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    DataFolder data;
    runGame({"--data-dir", data.path.string(), "--script", "-"}, "frames 2\n", false);
    for (auto _ : state) {
        const Run run = runProgram(gameBinary(), {"--verbose", "--data-dir", data.path.string()}, "",
                                   Until{Until::Text, "on screen: scene 1"});
        if (!run.ok) {
            state.SkipWithError("the windowed game did not show the menu");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(WindowedPlayStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void FloorWindowStartup(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        const Run run = runProgram(besideThis("floor_window"), {}, "", Until{Until::FirstLine, ""});
        if (!run.ok) {
            state.SkipWithError("floor_window did not run");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(FloorWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void WindowedShop(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    long peakKiB = 0;
    for (auto _ : state) {
        DataFolder data;
        const Run run =
            runGame({"--scene", "2", "--seconds", "5", "--data-dir", data.path.string()}, "", false);
        if (!run.ok) {
            state.SkipWithError("the windowed game did not run");
            return;
        }
        peakKiB = std::max(peakKiB, run.peakKiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(WindowedShop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void FloorWindowMemory(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    long peakKiB = 0;
    for (auto _ : state) {
        const Run run = runProgram(besideThis("floor_window"), {"5"}, "", Until{});
        if (!run.ok) {
            state.SkipWithError("floor_window did not run");
            return;
        }
        peakKiB = std::max(peakKiB, run.peakKiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(FloorWindowMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
