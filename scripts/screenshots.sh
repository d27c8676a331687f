#!/usr/bin/env bash
# Regenerates docs/screenshots/: the hand bot plays a new game's first batch in a window (on a
# virtual X server with software GL) with mouse and keyboard events only, and the window is
# saved at each mission step, as a player sees it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j 6 --target supermarket
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
rm -f docs/screenshots/[0-9][0-9]-*.png # the browser's web-*.png come from the web tests
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    build/default/supermarket --autoplay --by-hand --batches 1 --data-dir "$data" --shots docs/screenshots
ls docs/screenshots
