#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each one for SECONDS (default 20) with a fixed seed, all at once. Exits non-zero when
# one of them finds a crash, a leak or undefined behaviour; the input that did it is kept in
# build/fuzz/artifacts/. The corpora grow in build/fuzz/corpus/<fuzzer>, so later runs go on from
# what earlier ones found. A longer run: bash scripts/fuzz.sh 3600
# SUPERMARKET_FUZZ_DIR builds elsewhere than build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
fuzzers=(script_parser_fuzz script_runner_fuzz store_start_fuzz recording_fuzz)
out="${SUPERMARKET_FUZZ_DIR:-build/fuzz}"

cmake --preset fuzz -B "$out" >/dev/null
cmake --build "$out" -j "$(nproc)" --target "${fuzzers[@]}" supermarket

mkdir -p "$out/artifacts" "$out/logs"
for fuzzer in "${fuzzers[@]}"; do mkdir -p "$out/corpus/$fuzzer"; done

# Seeds: the checked-in scripts, and saved games made by the game itself, so that the fuzzers
# start from inputs the game understands.
cp fuzz/corpus/script_runner/* "$out/corpus/script_runner_fuzz/"
cp fuzz/corpus/script_runner/* "$out/corpus/script_parser_fuzz/"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$out/supermarket" --headless --scene 2 --data-dir "$seeds" --script - >/dev/null <<'EOF'
frames 2
call MySuperMarketGameManager.Setsoda_price
press Canvas/PriceSetting/Soda_setprice_panel/Plus
EOF
# First byte: bit 0 the shop, bit 1 entries instead of a file (see fuzz/store_start_fuzz.cpp).
for start in 0 1; do
    { printf "\\x0$start"; cat "$seeds/settings.sqlite"; } >"$out/corpus/store_start_fuzz/file-$start"
done
# Entries: the balance as NaN, the stage as -1, the player's name, the avatar as 9.
printf '\x03\x00\x7f\xc0\x00\x00\x15\xff\xff\xff\xff\x29\x05Robin\x1b\x00\x00\x00\x09' \
    >"$out/corpus/store_start_fuzz/entries-shop"
printf '\x02\x29\xfb\x41\x1c\x00\x00\x00\x02' >"$out/corpus/store_start_fuzz/entries-menu"
# A recording of the by-hand bot's batch (its first kilobyte is what the fuzzer reads of it).
"$out/supermarket" --headless --autoplay --by-hand --batches 1 --data-dir "$seeds/hand" \
    --record "$out/corpus/recording_fuzz/by-hand" >/dev/null

max_len() {
    case "$1" in
    store_start_fuzz) echo 32768 ;;
    *) echo 1024 ;;
    esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for fuzzer in "${fuzzers[@]}"; do
    dict=()
    case "$fuzzer" in
    script_*) dict=(-dict=fuzz/script_runner.dict) ;;
    esac
    "$out/$fuzzer" "$out/corpus/$fuzzer" "${dict[@]}" -seed=1 -max_total_time="$seconds" \
        -max_len="$(max_len "$fuzzer")" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$fuzzer-" >"$out/logs/$fuzzer.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!fuzzers[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz: ${fuzzers[$i]}: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/logs/${fuzzers[$i]}.log" | tail -1)"
    else
        status=1
        echo "fuzz: ${fuzzers[$i]} FAILED; the end of $out/logs/${fuzzers[$i]}.log:"
        grep -v '^settings:' "$out/logs/${fuzzers[$i]}.log" | tail -40
    fi
done
exit $status
