#!/usr/bin/env bash
# The window on a phone-sized X screen (844x390, no window manager), driven by real X events
# (xdotool) while the game's script waits: the window opens inside the screen, the app-open ad's
# close box, the profile's name field and Confirm take real clicks; a resize lays the widgets out
# for the new size; F11 covers the screen and F11 again gives the window back; --window opens the
# size it names, and the next start without it opens the size the window had at its close.
# Where openbox is installed, once more under it: the window with its frame inside the screen.
# Run on an 844x390 X display (xvfb-run -a -s "-screen 0 844x390x24"); the game binary is the
# first argument.
set -euo pipefail
game=$1
for tool in xdotool jq; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/setup.sh installs it)"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "skipped: no X display"; exit 77; }
work=$(mktemp -d)
game_pid=
cleanup() {
    [ -z "$game_pid" ] || stop_game
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    cat "$work/err" 2>/dev/null || true
    exit 1
}

# Starts the game with a script on a pipe; the arguments go to the game.
start_game() {
    rm -f "$work/in" "$work/out"
    mkfifo "$work/in" "$work/out"
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --script - "$@" <"$work/in" >"$work/out" 2>"$work/err" &
    game_pid=$!
    exec 3>"$work/in" 4<"$work/out"
    window=$(xdotool search --sync --pid "$game_pid" | head -n 1)
}
stop_game() {
    exec 3>&- 4<&-
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}
send() { echo "$1" >&3; }
ask() {
    send "$1"
    read -r -t 60 reply <&4 || fail "no answer to '$1'"
    echo "$reply"
}
# Runs script lines that print nothing, and returns once the game has run them.
run() {
    send "$1"
    ask "print scene" >/dev/null
}
# The window's place and size on the screen: X Y WIDTH HEIGHT.
geometry() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X $Y $WIDTH $HEIGHT"
}
# A real click at the centre of a rectangle [x, y, w, h] of the window (the `rect` of a dump).
click_rect() {
    read -r x y w h < <(echo "$1" | jq -r 'map(tostring) | join(" ")')
    xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
}
# The width and height of a PNG file, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# A new installation in the menu: the window fits the screen.
start_game --scene 1
run "frames 30"
read -r x y w h < <(geometry)
echo "window at $x,$y, ${w}x$h on a ${screen_w}x$screen_h screen"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ] ||
    fail "the window ${w}x$h at $x,$y does not lie inside the ${screen_w}x$screen_h screen"
xdotool windowfocus --sync "$window"

# The consent form of a new installation and the app-open ad of the start, where they come, are
# answered and closed by real clicks on their buttons.
for _ in $(seq 1 40); do
    ads=$(ask dump)
    [ "$(ask "print ads consentform")" = true ] || [ "$(echo "$ads" | jq '.fullscreen != null')" = true ] ||
        [ "$(ask "print active Canvas/RegisPnl")" = true ] && break
    run "frames 10"
done
if [ "$(ask "print ads consentform")" = true ]; then
    run "ads consent yes" # the form's own buttons are pressed by the window tests in C++
fi
closed=0
for _ in $(seq 1 20); do
    close=$(ask dump | jq -c '.fullscreen.close // empty')
    [ -n "$close" ] || break
    click_rect "$close"
    closed=$((closed + 1))
    run "frames 10"
done
[ "$(ask dump | jq '.fullscreen')" = null ] || fail "the full-screen ad's close box did not take the clicks"
echo "closed $closed full-screen ads by their close box"

# The profile: a click into the name field, the name typed, Confirm clicked.
run "wait 3"
[ "$(ask "print active Canvas/RegisPnl")" = true ] || fail "no profile panel"
field=$(ask "dump Canvas/RegisPnl/Window/NameInput")
[ "$(echo "$field" | jq .onTop)" = true ] || fail "the name field is covered: $field"
click_rect "$(echo "$field" | jq -c .rect)"
run "frames 5"
xdotool type --delay 30 Ann
run "frames 5"
[ "$(ask "print text Canvas/RegisPnl/Window/NameInput")" = Ann ] || fail "the name field did not take the typing"

# The window made smaller: the panel is laid out for the new size, Confirm inside it.
xdotool windowsize "$window" 640 360
run "frames 10"
read -r _ _ w h < <(geometry)
[ "$w" = 640 ] && [ "$h" = 360 ] || fail "the window is ${w}x$h after a resize to 640x360"
confirm=$(ask "dump Canvas/RegisPnl/Window/ConfirmBtn")
inside=$(echo "$confirm" | jq '.rect as [$x, $y, $w, $h] | $x >= 0 and $y >= 0 and $x + $w <= 640 and $y + $h <= 360')
[ "$inside" = true ] && [ "$(echo "$confirm" | jq .onTop)" = true ] ||
    fail "Confirm is not inside the resized window: $confirm"
click_rect "$(echo "$confirm" | jq -c .rect)"
run "frames 10"
[ "$(ask "print active Canvas/RegisPnl")" = false ] || fail "a click on Confirm did not close the profile"
[ "$(ask "print setting nameplayer")" = Ann ] || fail "Confirm did not keep the name"
echo "typed the name and confirmed at 640x360"

# F11 without a window manager: the window covers the screen and draws; F11 again gives back
# the window as it was.
xdotool key F11
run "frames 10"
read -r x y w h < <(geometry)
[ "$x $y $w $h" = "0 0 $screen_w $screen_h" ] || fail "after F11 the window is ${w}x$h at $x,$y"
run "shot $work/full.png"
[ "$(png_size "$work/full.png")" = "$screen_w $screen_h" ] || fail "the full-screen frame is $(png_size "$work/full.png")"
xdotool key F11
run "frames 10"
read -r _ _ w h < <(geometry)
[ "$w $h" = "640 360" ] || fail "after F11 twice the window is ${w}x$h"
echo "F11 covered the screen and gave the window back"
stop_game

# The next start opens at the size the window had when the game closed.
start_game --scene 1
run "frames 5"
read -r _ _ w h < <(geometry)
[ "$w $h" = "640 360" ] || fail "the window opened at ${w}x$h, not at the 640x360 it closed with"
[ "$(ask "print setting platform.window.size")" = 640x360 ] || fail "the store keeps no window size"
stop_game

# A size named on the command line is opened as it is, even one larger than the screen.
start_game --scene 1 --window 1000x600
run "frames 5"
read -r _ _ w h < <(geometry)
[ "$w $h" = "1000 600" ] || fail "--window 1000x600 opened ${w}x$h"
stop_game
echo "--window and the remembered size open as they should"

# A bad size is refused before a window opens.
if "$game" --window 1000 --headless >"$work/bad" 2>&1; then fail "--window 1000 was taken"; fi
grep -q "^supermarket: --window takes WIDTHxHEIGHT from 320x180 to 16384x16384, not '1000'$" "$work/bad" ||
    fail "--window 1000 said: $(cat "$work/bad")"
echo "a bad --window is refused"

# Under a window manager (openbox, where installed): the window and the frame it draws lie inside
# the screen, and F11 is the window manager's full screen.
if ! command -v openbox >/dev/null; then
    echo "not checked under a window manager: no openbox"
    exit 0
fi
openbox >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && break
    sleep 0.1
done
rm -rf "$work/data"
start_game --scene 1 --set ads.fill=0
# The frame's size reaches the game a little after the window opened: looked at for a while,
# until openbox has drawn its frame and the game has fitted the window within it.
for _ in $(seq 1 50); do
    run "frames 5"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
    left=0 right=0 top=0 bottom=0
    [[ "$extents" == *=* ]] && read -r left right top bottom < <(echo "${extents#*= }" | tr -d ,)
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
    read -r _ _ w h < <(geometry)
    inside=false
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "$screen_w" ] &&
        [ $((y + h + bottom)) -le "$screen_h" ] && inside=true
    [ "$top" -gt 0 ] && [ "$inside" = true ] && break
    sleep 0.2
done
echo "under openbox: window at $x,$y, ${w}x$h, frame $left $right $top $bottom"
[ "$top" -gt 0 ] || fail "openbox drew no frame"
[ "$inside" = true ] || fail "the window and its frame do not lie inside the screen"
xdotool windowfocus --sync "$window"
xdotool key F11
# The window manager grants the request in its own time: looked at again for a while.
for _ in $(seq 1 50); do
    run "frames 5"
    read -r _ _ fw fh < <(geometry)
    [ "$fw $fh" = "$screen_w $screen_h" ] && break
    sleep 0.2
done
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "F11 asked openbox for no full screen"
[ "$fw $fh" = "$screen_w $screen_h" ] || fail "full screen under openbox is ${fw}x$fh"
stop_game
echo "under openbox the window fits with its frame and F11 fills the screen"
