#!/usr/bin/env bash
# Runs the game in a window with a script on standard input, sends it real X events from outside
# (xdotool, through the XTEST extension) while the script waits, and checks their effect with
# `dump`: a held key walks, the captured mouse turns the view, a click presses a button.
# Run on an X display (xvfb-run -a); the game binary is the first argument.
set -euo pipefail
game=$1
for tool in xdotool jq; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/setup.sh installs it)"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "skipped: no X display"; exit 77; }
work=$(mktemp -d)
mkfifo "$work/in" "$work/out"
SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$work/pictures" "$game" --data-dir "$work/data" --scene 2 --set ads.fill=0 --script - <"$work/in" >"$work/out" 2>"$work/err" &
game_pid=$!
exec 3>"$work/in" 4<"$work/out"
cleanup() {
    exec 3>&- 4<&-
    wait "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    cat "$work/err"
    exit 1
}
# Sends a script line; for a query, reads its one line of output.
send() { echo "$1" >&3; }
ask() {
    send "$1"
    read -r -t 60 reply <&4 || fail "no answer to '$1'"
    echo "$reply"
}

# Runs script lines that print nothing, and returns once the game has run them.
run() {
    send "$1"
    [ "$(ask "print scene")" = 2 ] || fail "'$1' did not leave the game in the shop"
}

run "frames 60"
# No ad fills (ads.fill=0); the consent form of a new installation would take the clicks: answered.
[ "$(ask "print ads consentform")" = false ] || run "ads consent yes"
start=$(ask dump)
window=$(xdotool search --sync --pid "$game_pid" | head -n 1)
xdotool windowfocus --sync "$window"

# Walk: W held down while the script waits. (Keys and clicks go through XTEST to the focused
# window, as a real keyboard's and mouse's do: no --window, which would send synthetic events.)
xdotool keydown w
run "wait 1.5"
xdotool keyup w
run "frames 5"
walked=$(ask dump)
metres=$(jq -n --argjson a "$start" --argjson b "$walked" \
    '[range(3)] | map(($b.camera.position[.] - $a.camera.position[.]) | . * .) | add | sqrt')
jq -e -n "$metres >= 1" >/dev/null || fail "W held for 1.5 s walked $metres m"
echo "walked $metres m"

# Look: a click in the view captures the mouse, then a move to the right turns the view.
xdotool mousemove --window "$window" 640 360 click 1
run "frames 10"
captured=$(ask dump)
[ "$(echo "$captured" | jq .pointerCaptured)" = true ] || fail "a click in the view did not capture the mouse"
xdotool mousemove_relative -- 150 0
run "frames 10"
turned=$(ask dump)
degrees=$(jq -n --argjson a "$captured" --argjson b "$turned" '$b.camera.yaw - $a.camera.yaw')
jq -e -n "$degrees > 5" >/dev/null || fail "the mouse moved right turned the view by $degrees degrees"
echo "turned $degrees degrees"

# Click: Esc pauses (and lets the mouse go), a click on the resume button's rectangle resumes.
xdotool key Escape
run "frames 10"
[ "$(ask "print active Canvas/PausePnl")" = true ] || fail "Esc did not pause"
read -r x y w h < <(ask "dump Canvas/PausePnl/ResumeBtn" | jq -r '.rect | map(tostring) | join(" ")')
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
run "frames 10"
[ "$(ask "print active Canvas/PausePnl")" = false ] || fail "a click on the resume button did not resume"
echo "clicked resume"

# Focus: another X client's window taking the focus pauses the game; the focus coming back leaves
# the pause panel up, and the player resumes with its button.
if command -v xmessage >/dev/null; then
    xmessage -geometry 200x80+0+0 "another program" 2>/dev/null &
    other_pid=$!
    other=$(xdotool search --sync --class Xmessage | head -n 1)
    xdotool windowfocus --sync "$other"
    run "frames 10"
    [ "$(ask "print timescale")" = 0 ] || fail "with another window focused the time scale is $(ask "print timescale")"
    [ "$(ask "print active Canvas/PausePnl")" = true ] || fail "losing the focus did not pause"
    xdotool windowfocus --sync "$window"
    run "frames 10"
    [ "$(ask "print active Canvas/PausePnl")" = true ] || fail "the focus coming back took the pause panel away"
    kill "$other_pid"
    read -r x y w h < <(ask "dump Canvas/PausePnl/ResumeBtn" | jq -r '.rect | map(tostring) | join(" ")')
    xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
    run "frames 10"
    [ "$(ask "print active Canvas/PausePnl")" = false ] || fail "resume did not resume after the focus came back"
    echo "losing the focus paused"
else
    echo "focus not checked: no xmessage (x11-utils)"
fi

# F12: each press a new picture in the pictures folder (made where missing), and a line on
# standard error that says where.
xdotool key F12
run "frames 2"
xdotool key F12
run "frames 2"
mapfile -t shots < <(find "$work/pictures" -name 'supermarket-*.png' | sort)
[ "${#shots[@]}" = 2 ] || fail "two presses of F12 left ${#shots[@]} pictures: ${shots[*]}"
for shot in "${shots[@]}"; do
    [[ "$(basename "$shot")" =~ ^supermarket-[0-9]{8}-[0-9]{6}-[0-9]+\.png$ ]] || fail "a screenshot is named $shot"
    grep -qF "supermarket: screenshot saved to $shot" "$work/err" || fail "nothing said where $shot went"
done
echo "F12 saved ${shots[*]##*/}"
