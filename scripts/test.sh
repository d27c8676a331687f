#!/usr/bin/env bash
# Sets up, checks the sources' layout and clang-tidy's checks, builds both presets and runs every
# test, then a short fuzz run of every fuzzer.
#   bash scripts/test.sh                    all of that
#   bash scripts/test.sh quick [CTEST_ARGS] the edit-build-test loop: builds the default preset and
#                                           runs its tests but the browser's (no lint, no asan, no
#                                           fuzzing); CTEST_ARGS go to ctest (-R NAME: those tests)
# TEST_JOBS sets how many compile and test jobs run side by side (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${TEST_JOBS:-$(nproc)}
if [ "${1:-}" = quick ]; then
    shift
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$jobs"
    exec ctest --preset default -j "$jobs" -E '^web\.' "$@"
elif [ $# -gt 0 ]; then
    echo "usage: bash scripts/test.sh [quick [CTEST_ARGS...]]" >&2
    exit 2
fi
WEB_JOBS=$jobs LINT_JOBS=$jobs bash scripts/lint.sh
# The browser build, for the browser tests in the default preset's run (its libraries are built
# once per machine, into the user's cache folder).
WEB_JOBS=$jobs bash scripts/web.sh build
for preset in default asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
# Fixed seeds, a little longer where there are cores to spare (the fuzzers run side by side).
fuzz_seconds=20
[ "$jobs" -ge 8 ] && fuzz_seconds=30
bash scripts/fuzz.sh "$fuzz_seconds"
