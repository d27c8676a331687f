#!/usr/bin/env bash
# Builds the game and its benchmarks in release mode and prints one table of the figures that
# matter, with their targets and the machine they were measured on (Markdown). Every figure is
# the median and the range of SUPERMARKET_BENCH_RUNS runs (default 5); where there is a reference
# measured in the same run (the same work without a parent object, the store on tmpfs, one
# batch, and for the process and window figures their floors: what an empty program costs, run in
# turn with the figure), the ratio of the medians too, which the load of a shared machine changes
# less than the figure itself. With --update-docs the table also replaces the one in docs/performance.md.
# SUPERMARKET_BENCH_DIR builds elsewhere than build/release.
#
# Each figure is one function `figure_<name>` that prints its table rows; `figures` lists them in
# the order of the table.
set -euo pipefail
cd "$(dirname "$0")/.."
update_docs=false
[ "${1:-}" = "--update-docs" ] && update_docs=true
dir="${SUPERMARKET_BENCH_DIR:-build/release}"
runs="${SUPERMARKET_BENCH_RUNS:-5}"

bash scripts/setup.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPERMARKET_BENCH=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target supermarket shop_bench walkers_bench game_process_bench windowed_frame_bench \
    floor_sdl floor_window floor_frame >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# --- reading the benchmarks' CSV ------------------------------------------------------------

# column FILE ROW COLUMN: the field of COLUMN (a header name) in every row named ROW, one a line.
column() {
    awk -F, -v row="\"$2\"" -v column="$3" '
        NR == 1 { for (i = 1; i <= NF; i++) { name = $i; gsub(/"/, "", name); at[name] = i } next }
        $1 == row && $(at["error_occurred"]) != "true" { print $(at[column]) }' "$1"
}
# scaled FACTOR: every value read on standard input times FACTOR.
scaled() { awk -v f="$1" '{ printf "%.6g\n", $1 * f }'; }
# summary: "median min max" of the numbers on standard input (nothing when there are none).
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
thousands() { echo "$1" | sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }
round() { awk -v v="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, v }'; }
# row LABEL "MEDIAN MIN MAX" UNIT DIGITS RATIO TARGET: one line of the table.
row() {
    local label=$1 stats=$2 unit=$3 digits=$4 ratio=$5 target=$6
    if [ -z "$stats" ]; then
        echo "| $label | not measured | | $ratio | $target |"
        return
    fi
    local median low high
    read -r median low high <<<"$stats"
    echo "| $label | $(round "$median" "$digits") $unit | $(round "$low" "$digits")-$(round "$high" "$digits") | $ratio | $target |"
}
# ratio "MEDIAN ..." "MEDIAN ..." TEXT: the first median over the second, then TEXT.
ratio() {
    if [ -z "$1" ] || [ -z "$2" ]; then
        echo "—"
        return
    fi
    awk -v a="${1%% *}" -v b="${2%% *}" -v text="$3" 'BEGIN { printf "%.2f× %s", a / b, text }'
}
repetitions=(--benchmark_format=csv --benchmark_repetitions="$runs")
# against "MEDIAN ..." TEXT DIGITS UNIT: the ratio of the figure's median to its floor's, the
# floor named by TEXT and its median given.
against() {
    local figure=$1 floor=$2 text=$3 digits=$4 unit=$5
    [ -n "$floor" ] && text+=", $(round "${floor%% *}" "$digits")${unit:+ $unit}"
    ratio "$figure" "$floor" "$text"
}

# --- the figures ----------------------------------------------------------------------------

figure_shop_frame() {
    "$dir/shop_bench" "${repetitions[@]}" >"$results/shop.csv" 2>/dev/null
    local walking
    walking=$(column "$results/shop.csv" ShopFrame walking | head -1)
    row "shop scene frame, headless, steady state, $walking customers walking" \
        "$(column "$results/shop.csv" ShopFrame real_time | summary)" µs 1 "—" "≤ 15 µs"
}

# Without a parent and under one (as the shop has its customers), alternating in one process.
figure_walkers() {
    "$dir/walkers_bench" --benchmark_filter='^Walkers(InsideTheShop)?/(10|1000|100000)$' "${repetitions[@]}" \
        >"$results/walkers.csv" 2>/dev/null
    local n label free parented
    for n in 10 1000 100000; do
        label=$(thousands "$n")
        free=$(column "$results/walkers.csv" "Walkers/$n" ns_per_walker | scaled 1e9 | summary)
        row "walkers, $label customers" "$free" "ns per walker" 1 "—" "≤ 50 ns"
    done
    for n in 10 1000 100000; do
        label=$(thousands "$n")
        free=$(column "$results/walkers.csv" "Walkers/$n" ns_per_walker | scaled 1e9 | summary)
        parented=$(column "$results/walkers.csv" "WalkersInsideTheShop/$n" ns_per_walker | scaled 1e9 | summary)
        row "walkers under a parent object (as in the shop), $label customers" "$parented" "ns per walker" 1 \
            "$(ratio "$parented" "$free" "the walkers without a parent")" "≤ 40 ns"
    done
}

figure_allocations() {
    local shop walkers
    shop=$(column "$results/shop.csv" ShopFrame allocations_per_frame | summary)
    walkers=$(column "$results/walkers.csv" "WalkersInsideTheShop/100000" allocations_per_frame | summary)
    # The most of any run counts here.
    echo "| heap allocations per steady-state frame (shop; parented walkers at 100,000), most of any run" \
        "| $(round "${shop##* }" 2); $(round "${walkers##* }" 2) | | — | 0 |"
}

# autoplay CSV BATCHES: one run of the autoplay through BATCHES batches, its saved game in $TMPDIR.
autoplay() {
    "$dir/game_process_bench" --benchmark_filter="^Autoplay/$2/" --benchmark_format=csv >>"$1" 2>/dev/null
}
speed() { column "$1" "Autoplay/$2/iterations:1/manual_time" game_seconds_per_second | summary; }

# The store on the disk the build is on and on tmpfs, runs alternating; then 1 and 100 batches.
figure_autoplay() {
    local disk="$dir/bench-data" memory=/dev/shm/supermarket-bench-$$ fs i
    mkdir -p "$disk" "$memory"
    fs=$(df --output=fstype "$disk" | tail -1)
    local on_disk="$results/autoplay-disk.csv" on_tmpfs="$results/autoplay-tmpfs.csv"
    local batches="$results/autoplay-batches.csv"
    local tmpfs=false
    [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && tmpfs=true
    for ((i = 0; i < runs; i++)); do
        TMPDIR="$disk" autoplay "$on_disk" 3
        if $tmpfs; then TMPDIR="$memory" autoplay "$on_tmpfs" 3; fi
    done
    for ((i = 0; i < runs; i++)); do
        TMPDIR="$disk" autoplay "$batches" 1
        TMPDIR="$disk" autoplay "$batches" 100
    done
    rm -rf "$disk" "$memory"
    local disk3 tmpfs3 one hundred
    disk3=$(speed "$on_disk" 3)
    tmpfs3=$(speed "$on_tmpfs" 3)
    one=$(speed "$batches" 1)
    hundred=$(speed "$batches" 100)
    row "autoplay, game seconds per wall second, 3 batches, store on disk ($fs)" "$disk3" "" 0 \
        "$(ratio "$disk3" "$tmpfs3" "on tmpfs")" "≥ 1000"
    row "autoplay, 3 batches, store on tmpfs" "$tmpfs3" "" 0 "—" "≥ 1000"
    row "autoplay, 1 batch, store on disk ($fs)" "$one" "" 0 "—" "≥ 1000"
    row "autoplay, 100 batches, store on disk ($fs)" "$hundred" "" 0 "$(ratio "$hundred" "$one" "1 batch")" "≥ 1000"
    peak_mib=$(column "$on_disk" "Autoplay/3/iterations:1/manual_time" peak_rss_MiB | summary)
}

# The game and an SDL2-only program (bench/floor_sdl.cpp), runs alternating.
figure_startup() {
    local csv="$results/startup.csv" i game floor
    for ((i = 0; i < runs; i++)); do
        "$dir/game_process_bench" --benchmark_filter='^(StartupToMenuFrame|FloorSdlStartup)/' \
            --benchmark_format=csv >>"$csv" 2>/dev/null
    done
    game=$(column "$csv" "StartupToMenuFrame/iterations:20/manual_time" real_time | summary)
    floor=$(column "$csv" "FloorSdlStartup/iterations:20/manual_time" real_time | summary)
    row "start-up to the first frame of the menu, headless (mean of 20 starts per run)" "$game" ms 1 \
        "$(against "$game" "$floor" "an SDL2-only program" 1 ms)" "≤ 1.3× the floor"
}

# The windowed figures in Xvfb (software GL) when there is no display of our own.
windowed=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    windowed=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
renderer=$([ ${#windowed[@]} -gt 0 ] && echo "Xvfb, software GL" || echo "display ${DISPLAY:-none}")
# windowed_pair NAME FILTER: one run of each windowed benchmark FILTER matches, $runs times, all
# into $results/NAME.csv: the figure and its floor alternate.
windowed_pair() {
    local i
    : >"$results/$1.csv"
    if [ -z "${DISPLAY:-}" ] && [ ${#windowed[@]} -eq 0 ]; then return; fi
    for ((i = 0; i < runs; i++)); do
        SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "${windowed[@]}" "$dir/game_process_bench" \
            --benchmark_filter="$2" --benchmark_format=csv >>"$results/$1.csv" 2>/dev/null || true
    done
}

# Real play (no script): the game's first presented frame of the menu; the bootstrap scene is
# never presented. Its floor, in turn: an empty SDL2 + GL 3.3 window's first frame
# (bench/floor_window.cpp).
figure_windowed_startup() {
    windowed_pair windowed_startup '^(WindowedPlayStartup|FloorWindowStartup)/'
    local game floor
    game=$(column "$results/windowed_startup.csv" "WindowedPlayStartup/iterations:10/manual_time" real_time | summary)
    floor=$(column "$results/windowed_startup.csv" "FloorWindowStartup/iterations:10/manual_time" real_time | summary)
    row "start-up, windowed: exec to the menu's first frame on screen, real play ($renderer; mean of 10 starts per run)" \
        "$game" ms 1 "$(against "$game" "$floor" "an empty SDL2 + GL 3.3 window's first frame" 1 ms)" \
        "≤ 1.5× the floor"
}

figure_peak_memory() {
    row "peak resident memory of the autoplay, headless (3 batches)" "$peak_mib" MiB 1 "—" "≤ 40 MiB"
}

# Its floor, in turn: an empty SDL2 + GL window presenting for the same five seconds.
figure_windowed_memory() {
    windowed_pair windowed_memory '^(WindowedShop|FloorWindowMemory)/'
    local game floor
    game=$(column "$results/windowed_memory.csv" "WindowedShop/iterations:1/manual_time" peak_rss_MiB | summary)
    floor=$(column "$results/windowed_memory.csv" "FloorWindowMemory/iterations:1/manual_time" peak_rss_MiB | summary)
    row "peak resident memory, windowed: 5 s of the shop on the real clock ($renderer)" "$game" MiB 1 \
        "$(against "$game" "$floor" "an empty SDL2 + GL window" 1 MiB)" "≤ 1.4× the floor"
}

# Runs of 300 windowed shop frames, each its own window and game: their medians and 90th
# percentiles. Each run is followed by the floors' (bench/floor_frame.cpp): 300 frames of one
# full-screen lit quad, and of glClear and the swap alone, in a window of the same size.
figure_windowed_frame() {
    local csv="$results/windowed_frame.csv" frame_row="WindowedShopFrame/iterations:300/manual_time"
    local quad="$results/floor_quad.txt" clear="$results/floor_clear.txt" i
    : >"$csv"
    : >"$quad"
    : >"$clear"
    if [ -n "${DISPLAY:-}" ] || [ ${#windowed[@]} -gt 0 ]; then
        for ((i = 0; i < runs; i++)); do
            SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "${windowed[@]}" sh -c '
                "$1/windowed_frame_bench" --benchmark_format=csv >>"$2" 2>/dev/null
                "$1/floor_frame" quad >>"$3" 2>/dev/null
                "$1/floor_frame" clear >>"$4" 2>/dev/null' sh "$dir" "$csv" "$quad" "$clear" || true
        done
    fi
    local walking median p90 floors
    walking=$(column "$csv" "$frame_row" walking | head -1)
    median=$(column "$csv" "$frame_row" median_ms | summary)
    p90=$(column "$csv" "$frame_row" p90_ms | summary)
    floors="$(against "$median" "$(cut -d' ' -f1 "$quad" | summary)" "one full-screen lit quad" 1 ms);"
    floors+=" $(against "$median" "$(cut -d' ' -f1 "$clear" | summary)" "glClear + swap" 1 ms)"
    row "windowed shop frame, 1280 × 720, ${walking:-all} customers walking ($renderer): median of each run" \
        "$median" ms 1 "$floors" "≤ 3× the lit quad"
    row "the same, 90th percentile of each run's frames" "$p90" ms 1 \
        "$(against "$p90" "$(cut -d' ' -f2 "$quad" | summary)" "the lit quad's" 1 ms)" "≤ 14 ms"
}

# The bot playing by touch events alone and the plain autoplay, 3 batches each, runs alternating.
figure_hand_bot() {
    local csv="$results/hand_bot.csv" i hand plain
    for ((i = 0; i < runs; i++)); do
        TMPDIR=/dev/shm "$dir/game_process_bench" --benchmark_filter='^(HandBot|Autoplay)/3/' \
            --benchmark_format=csv >>"$csv" 2>/dev/null
    done
    hand=$(column "$csv" "HandBot/3/iterations:1/manual_time" game_seconds_per_second | summary)
    plain=$(column "$csv" "Autoplay/3/iterations:1/manual_time" game_seconds_per_second | summary)
    row "hand bot (touch, headless), game seconds per wall second, 3 batches" "$hand" "" 0 \
        "$(against "$hand" "$plain" "the plain autoplay" 0 "")" "≥ 0.5× the plain autoplay"
}

figure_binary() {
    strip -o "$results/supermarket" "$dir/supermarket"
    echo "| stripped binary | $(awk -v b="$(stat -c %s "$results/supermarket")" 'BEGIN { printf "%.2f", b / 1048576 }') MiB" \
        "| | — | ≤ 8 MiB |"
}

figures=(windowed_startup shop_frame walkers allocations autoplay hand_bot startup peak_memory windowed_memory
    windowed_frame binary)

# --- the table ------------------------------------------------------------------------------

peak_mib=""
rows=""
for figure in "${figures[@]}"; do
    # In this shell, not a subshell: a figure may leave a value for a later one (peak_mib).
    "figure_$figure" >"$results/rows.$figure"
    rows+=$(cat "$results/rows.$figure")$'\n'
done
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
memory=$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
load=$(cut -d' ' -f1-3 /proc/loadavg)

table=$(
    cat <<EOF
Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $cpu, $memory of memory, load average $load at the end;
\`bash scripts/bench.sh\` (release build). Median and range of $runs runs; ratios are of medians measured in
the same run.

| figure | median | range | ratio | target |
|---|---|---|---|---|
${rows%$'\n'}
EOF
)
echo "$table"

if $update_docs; then
    doc=docs/performance.md
    { sed '/<!-- bench:begin -->/q' "$doc"; echo "$table"; sed -n '/<!-- bench:end -->/,$p' "$doc"; } >"$results/doc.md"
    cp "$results/doc.md" "$doc"
fi
