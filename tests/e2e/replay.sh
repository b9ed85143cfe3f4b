#!/usr/bin/env bash
# A recording made in the real window plays back to the same end state: in the window at its own
# pace (where Enter starts nothing and a pause only holds it) and with --check; a pause while
# recording records nothing; a recording cut by SIGKILL still plays up to its last second.
#   replay.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x
mkdir -p "$WORK/run"

# run_game ARGS...: the game with these options in $WORK/run, its output in $WORK/stdout, stderr.
run_game() {
  start_game "$EXE" "$WORK/run" "$@"
}

now() {
  date +%s.%N
}

run_game --seed 5 --record game.rec
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
focus "$id"
started=$(now)
xdotool keydown w
sleep 1.2
xdotool keyup w mousemove_relative -- 120 10
xdotool key p
sleep 4
xdotool key p keydown d keydown shift
sleep 0.8
xdotool keyup d keyup shift key space
sleep 0.5
xdotool key Escape
ended=$(now)
wait_game
[ "$RC" = 0 ] || fail "recording: status $RC: $(cat "$WORK/stderr")"
recorded=$(grep -o -E 'recording ends at step [0-9]+, end state [0-9a-f]{16}' "$WORK/stdout") ||
  fail "recording: no end state on stdout: $(cat "$WORK/stdout")"
echo "$recorded"
steps=$(echo "$recorded" | grep -o -E 'step [0-9]+' | cut -d' ' -f2)
digest=${recorded##* }
[ "$steps" -gt 60 ] || fail "only $steps steps recorded"
# The game ran a little before the clock started (until the caption showed): well under 2 s.
holds "$steps < ($ended - $started - 2) * 60" || fail "$steps steps recorded in $ended - $started s with 4 s paused"

checked=$("$EXE" --replay "$WORK/run/game.rec" --check) || fail "--check: status $?"
echo "--check: $checked"
[ "$checked" = "$digest $steps steps, 1 games" ] || fail "--check gave '$checked', the recording ended in $digest at step $steps"

# In the window: the same end, reached in game time (the steps at 60 a second) and the pause;
# Enter does nothing, P holds the replay and lets it go on.
run_game --replay game.rec
started=$(now)
id=$(find_window '^kelmar')
focus "$id"
xdotool key Return key p
sleep 2
xdotool key p
for _ in $(seq 1 120); do
  grep -q 'replay ends' "$WORK/stdout" && break
  sleep 0.25
done
replayed=$(grep -o -E 'replay ends at step [0-9]+, end state [0-9a-f]{16}' "$WORK/stdout") ||
  fail "the window's replay did not end: $(cat "$WORK/stdout")"
ended=$(now)
echo "$replayed"
holds "$ended - $started > $steps / 60 + 1.5" || fail "the replay of $steps steps with 2 s paused took $ended - $started s"
[ "$replayed" = "replay ends at step $steps, end state $digest" ] || fail "the window's replay ended elsewhere"
# The end is said on screen: the line's panel (the button face) under the bar, in the middle.
sleep 0.5
shot "$id" "$WORK/replay-end.ppm"
holds "$(pixels count "$WORK/replay-end.ppm" 320 42 160 22 240 240 240 2) > 1500" ||
  fail "the replay's end is not shown under the bar"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "replay: status $RC"

# SIGKILL while recording: what was played up to the last second of game time is on disk.
run_game --record killed.rec
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
sleep 3
kill -KILL "$GAME_PID"
wait_game
out=$("$EXE" --replay "$WORK/run/killed.rec" --check 2>"$WORK/stderr") || fail "killed: status $?"
echo "killed after 3 s: $out; $(cat "$WORK/stderr")"
kept=$(echo "$out" | cut -d' ' -f2)
[ "$kept" -ge 60 ] || fail "a recording killed after 3 s kept only $kept steps"
grep -q 'cut short' "$WORK/stderr" || fail "the killed recording was not said to be cut short"

# In the window too: played to its end, the cut recording says so on stderr.
run_game --replay killed.rec
for _ in $(seq 1 120); do
  grep -q 'replay ends' "$WORK/stdout" && break
  sleep 0.25
done
grep -q 'replay ends' "$WORK/stdout" || fail "the window's replay of the killed recording did not end"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "the window's replay of the killed recording: status $RC"
grep -q 'the recording stops without its end mark.*played up to step' "$WORK/stderr" ||
  fail "the window's replay of a cut recording said nothing on stderr: $(cat "$WORK/stderr")"
echo "PASS"
