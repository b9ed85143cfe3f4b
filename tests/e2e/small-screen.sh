#!/usr/bin/env bash
# A screen smaller than the window's minimum (547 x 240): full screen fills it, not overhangs it,
# and F11 again gives the window its minimum back.
#   small-screen.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x 400x200x24
start_wm

start_game "$EXE" "$WORK/run"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
focus "$id"
wait_size "$id" "547 240"
xdotool key F11
wait_size "$id" "400 200"
echo "full screen on a 400 x 200 screen: $(size "$id")"
xdotool key F11
wait_size "$id" "547 240"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "status $RC: $(cat "$WORK/stderr")"
echo "PASS"
