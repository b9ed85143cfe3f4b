#!/usr/bin/env bash
# While the window is hidden (unmapped, as a minimised window is) the game draws nothing (and is
# paused), but its loop and the caption's timer go on: the caption still changes every 300 ms and
# reports 0 frames a second; shown again, it draws again. (The CPU this saves:
# bench/hidden/hidden_cpu.sh.)
#   hidden.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x

start_game "$EXE"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
xdotool windowunmap --sync "$id"
hidden=$(wait_caption "$id" '^kelmar FPS: 0$' 10)
echo "hidden: \"$hidden\""
xdotool windowmap --sync "$id"
shown=$(wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 10)
echo "shown again: \"$shown\""
kill -s TERM "$GAME_PID"
wait_game
[ "$RC" = 0 ] || fail "status $RC after SIGTERM; stderr: $(cat "$WORK/stderr")"
echo "PASS"
