#!/usr/bin/env bash
# Builds the game and its benchmarks in release mode and prints one table of the figures that
# matter, with their targets and the machine they were measured on (Markdown). With --update-docs
# the table also replaces the one in docs/performance.md. SUPERMARKET_BENCH_DIR builds elsewhere
# than build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
update_docs=false
[ "${1:-}" = "--update-docs" ] && update_docs=true
dir="${SUPERMARKET_BENCH_DIR:-build/release}"

bash scripts/setup.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPERMARKET_BENCH=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target supermarket shop_bench walkers_bench game_process_bench \
    windowed_frame_bench >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
"$dir/shop_bench" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    >"$results/shop.csv" 2>/dev/null
"$dir/walkers_bench" --benchmark_filter='^Walkers/(10|1000|100000)$' --benchmark_format=csv \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$results/walkers.csv" 2>/dev/null
# One benchmark at a time: the CSV report wants the same counters in every row.
"$dir/game_process_bench" --benchmark_filter=StartupToMenuFrame --benchmark_format=csv >"$results/startup.csv" 2>/dev/null
"$dir/game_process_bench" --benchmark_filter=Autoplay --benchmark_format=csv >"$results/autoplay.csv" 2>/dev/null
# The windowed figures in Xvfb (software GL) when there is no display of our own.
windowed=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    windowed=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
for figure in WindowedStartupToMenuFrame WindowedShop; do
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "${windowed[@]}" "$dir/game_process_bench" \
        --benchmark_filter="$figure" --benchmark_format=csv >"$results/$figure.csv" 2>/dev/null || true
done
# Five runs of 300 windowed shop frames, each its own window and game.
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "${windowed[@]}" "$dir/windowed_frame_bench" --benchmark_repetitions=5 \
    --benchmark_format=csv >"$results/windowed_frame.csv" 2>/dev/null || true

# value FILE ROW COLUMN: the field of COLUMN (a header name) in the row named ROW.
value() {
    awk -F, -v row="\"$2\"" -v column="$3" '
        NR == 1 { for (i = 1; i <= NF; i++) { name = $i; gsub(/"/, "", name); at[name] = i } next }
        $1 == row { if ($(at["error_occurred"]) != "true") print $(at[column]); exit }' "$1"
}
# spread FILE ROW COLUMN: "median (min-max)" of COLUMN over every row named ROW (the runs of
# a benchmark repeated without aggregates), rounded to one decimal; empty without such rows.
spread() {
    awk -F, -v row="\"$2\"" -v column="$3" '
        NR == 1 { for (i = 1; i <= NF; i++) { name = $i; gsub(/"/, "", name); at[name] = i } next }
        $1 == row && $(at["error_occurred"]) != "true" { v[n++] = $(at[column]) }
        END {
            if (n == 0) exit
            for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            m = n % 2 ? v[int(n / 2)] : (v[n / 2 - 1] + v[n / 2]) / 2
            printf "%.1f ms (%.1f-%.1f)", m, v[0], v[n - 1]
        }' "$1"
}
# Median rows are named "<benchmark>_median".
shop_us=$(value "$results/shop.csv" ShopFrame_median real_time)
shop_allocations=$(value "$results/shop.csv" ShopFrame_median allocations_per_frame)
shop_walking=$(value "$results/shop.csv" ShopFrame_median walking)
walker_ns() { awk -v s="$(value "$results/walkers.csv" "Walkers/$1_median" ns_per_walker)" 'BEGIN { printf "%.1f", s * 1e9 }'; }
walker_allocations=$(value "$results/walkers.csv" "Walkers/100000_median" allocations_per_frame)
startup_ms=$(value "$results/startup.csv" "StartupToMenuFrame/iterations:20/manual_time" real_time)
speed=$(value "$results/autoplay.csv" "Autoplay/iterations:3/manual_time" game_seconds_per_second)
peak_mib=$(value "$results/autoplay.csv" "Autoplay/iterations:3/manual_time" peak_rss_MiB)
window_ms=$(value "$results/WindowedStartupToMenuFrame.csv" "WindowedStartupToMenuFrame/iterations:10/manual_time" real_time)
window_mib=$(value "$results/WindowedShop.csv" "WindowedShop/iterations:1/manual_time" peak_rss_MiB)
frame_row="WindowedShopFrame/iterations:300/manual_time"
frame_median=$(spread "$results/windowed_frame.csv" "$frame_row" median_ms)
frame_p90=$(spread "$results/windowed_frame.csv" "$frame_row" p90_ms)
frame_walking=$(value "$results/windowed_frame.csv" "$frame_row" walking)
renderer=$([ ${#windowed[@]} -gt 0 ] && echo "Xvfb, software GL" || echo "display $DISPLAY")
strip -o "$results/supermarket" "$dir/supermarket"
binary_mib=$(awk -v b="$(stat -c %s "$results/supermarket")" 'BEGIN { printf "%.2f", b / 1048576 }')

round() { awk -v v="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, v }'; }
# measured VALUE UNIT: the rounded value with its unit, or why there is none.
measured() { if [ -n "$1" ]; then echo "$(round "$1") $2"; else echo "not measured (no display, no xvfb-run)"; fi; }
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
memory=$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)

table=$(cat <<EOF
Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $cpu, $memory of memory; \`bash scripts/bench.sh\` (release build).

| figure | measured | target |
|---|---|---|
| shop scene frame, steady state, $shop_walking customers walking | $(round "$shop_us") µs | ≤ 50 µs |
| walkers, 10 customers | $(walker_ns 10) ns per walker | ≤ 50 ns |
| walkers, 1,000 customers | $(walker_ns 1000) ns per walker | ≤ 50 ns |
| walkers, 100,000 customers | $(walker_ns 100000) ns per walker | ≤ 50 ns |
| heap allocations per steady-state frame (shop; walkers at 100,000) | $(round "$shop_allocations" 2); $(round "$walker_allocations" 2) | 0 |
| autoplay, game seconds per wall second (headless) | $(round "$speed" 0) | ≥ 500 |
| start-up to the first frame of the menu, headless | $(round "$startup_ms") ms | ≤ 150 ms |
| start-up to the first frame of the menu, windowed ($renderer) | $(measured "$window_ms" ms) | ≤ 250 ms |
| peak resident memory of the autoplay, headless | $(round "$peak_mib") MiB | ≤ 40 MiB |
| peak resident memory, windowed: 5 s of the shop on the real clock ($renderer) | $(measured "$window_mib" MiB) | ≤ 140 MiB |
| windowed shop frame, 1280 × 720, ${frame_walking:-all} customers walking ($renderer): median of 5 runs (range) | $([ -n "$frame_median" ] && echo "$frame_median" || echo "not measured (no display, no xvfb-run)") | ≤ 10 ms |
| the same, 90th percentile of each run's frames | $([ -n "$frame_p90" ] && echo "$frame_p90" || echo "not measured") | ≤ 14 ms |
| stripped binary | $binary_mib MiB | ≤ 8 MiB |
EOF
)
echo "$table"

if $update_docs; then
    doc=docs/performance.md
    { sed '/<!-- bench:begin -->/q' "$doc"; echo "$table"; sed -n '/<!-- bench:end -->/,$p' "$doc"; } >"$results/doc.md"
    cp "$results/doc.md" "$doc"
fi
