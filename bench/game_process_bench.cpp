// The game binary as a player starts it (the supermarket next to this program, or $SUPERMARKET_BIN):
//  - StartupToMenuFrame: from the start of the process to the end of the menu's first frame,
//    headless (the bootstrap scene runs one frame, then the menu loads and runs its first);
//  - Autoplay/N: the bot playing a new game through N batches (its usual three, one, a hundred):
//    game seconds per wall second, and the peak resident memory of the process. The saved game
//    lives in the temporary folder ($TMPDIR), so the caller picks the file system;
//  - WindowedStartupToMenuFrame, WindowedShop: the same start-up with a window (to the menu's first
//    frame on screen), and five seconds of the shop on the real clock in a window: its peak
//    resident memory. These need a display (run under xvfb-run) and are skipped without one.
#include <benchmark/benchmark.h>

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

std::string gameBinary() {
    if (const char* path = std::getenv("SUPERMARKET_BIN")) return path;
    return (fs::read_symlink("/proc/self/exe").parent_path() / "supermarket").string();
}

struct Run {
    bool ok = false;
    double seconds = 0; // until the first line of output, or the end
    long peakKiB = 0;   // of the child
    std::string output;
};

// Runs the game with `input` on standard input; times it until the first line of output when
// `untilFirstLine`, else until it exits.
Run runGame(const std::vector<std::string>& args, const std::string& input, bool untilFirstLine) {
    Run run;
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return run;
    std::vector<char*> argv;
    const std::string program = gameBinary();
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto began = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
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
        if (untilFirstLine && !timed && run.output.find('\n') != std::string::npos) {
            run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
            timed = true;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!timed) run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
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

void Autoplay(benchmark::State& state) {
    const std::string batches = std::to_string(state.range(0));
    double gameSeconds = 0;
    double wallSeconds = 0;
    long peakKiB = 0;
    for (auto _ : state) {
        DataFolder data;
        const Run run = runGame(
            {"--headless", "--autoplay", "--batches", batches, "--data-dir", data.path.string()}, "", false);
        const size_t at = run.output.find("game time ");
        if (!run.ok || at == std::string::npos) {
            state.SkipWithError("the autoplay did not finish");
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
// One run per repetition: scripts/bench.sh repeats them, alternating the figures it compares.
BENCHMARK(Autoplay)->Arg(3)->Arg(1)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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

} // namespace

BENCHMARK_MAIN();
