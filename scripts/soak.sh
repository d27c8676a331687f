#!/usr/bin/env bash
# The long soak: the autoplay plays BATCHES batches (default 1000) in one process, in the
# `default` build, with the checks of tests/soak/AutoplaySoakTest.cpp (CI plays 200).
# A longer one: bash scripts/soak.sh 10000
set -euo pipefail
cd "$(dirname "$0")/.."
batches="${1:-1000}"
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target test_soak
SUPERMARKET_SOAK_BATCHES="$batches" build/default/test_soak
