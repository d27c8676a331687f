#!/bin/sh
# Records the by-hand bot playing a batch, replays the recording headless on fresh data, and
# compares the summary line and a dump of the end state.
set -eu
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo dump >"$work/dump.txt"
"$game" --headless --autoplay --by-hand --batches 1 --data-dir "$work/played" --record "$work/run.txt" \
    --script "$work/dump.txt" | tail -n 2 >"$work/played.out"
"$game" --headless --replay "$work/run.txt" --data-dir "$work/replayed" --script "$work/dump.txt" |
    tail -n 2 >"$work/replayed.out"
grep -q '^summary: .*batches 1' "$work/played.out" || { echo "the bot did not finish its batch:"; cat "$work/played.out"; exit 1; }
if ! cmp -s "$work/played.out" "$work/replayed.out"; then
    echo "the replay ended elsewhere than the run:"
    diff "$work/played.out" "$work/replayed.out" || true
    exit 1
fi
echo "replay matches: $(head -n 1 "$work/replayed.out")"
