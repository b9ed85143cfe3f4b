#!/usr/bin/env bash
# SIGTERM and SIGINT end the game cleanly whenever they come, start-up included: status 0, no
# window and no file left half-written. SIGHUP (a closed terminal) while playing and recording
# ends it as they do, and so, with status 1, does the X server going away: the recording has its
# end mark and the size the player gave the window is saved. The time from the signal to the end is printed; the
# limit here only catches a game that does not answer.
#   signals.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x
LIMIT=10

gone_within() {  # gone_within SECONDS COMMAND...: true once COMMAND fails within the time
  for _ in $(seq 1 $(($1 * 20))); do
    "${@:2}" || return 0
    sleep 0.05
  done
  return 1
}

# stop_and_wait SIGNAL WHEN: sends SIGNAL, waits for the end; fails on a hang or a status not 0.
stop_and_wait() {
  local signal=$1 when=$2 start elapsed
  start=$(date +%s.%N)
  kill -s "$signal" "$GAME_PID"
  gone_within "$LIMIT" kill -0 "$GAME_PID" 2>/dev/null || fail "SIG$signal $when: the game still runs after ${LIMIT}s"
  elapsed=$(python3 -c "import time; print(f'{time.time() - $start:.2f}')")
  wait_game
  [ "$RC" = 0 ] || fail "SIG$signal $when: status $RC; stderr: $(cat "$WORK/stderr")"
  echo "SIG$signal $when: ended with status 0 after ${elapsed}s"
}

# Only the settings file, whole, in the starting folder, and the controls file whole if it is there.
check_folder() {
  local dir=$1
  [ "$(ls -A "$dir" | grep -vx Controls.ini)" = Setup.ini ] || fail "the starting folder holds: $(ls -A "$dir")"
  if [ -e "$dir/Controls.ini" ]; then
    [ "$(tail -n1 "$dir/Controls.ini")" = "jump = Space" ] || fail "Controls.ini is not whole"
  fi
  [ "$(wc -l <"$dir/Setup.ini")" = 20 ] || fail "Setup.ini is not whole"
}

# Waits until the game catches TERM and INT (its first steps in main): a signal that comes while
# the loader still maps the libraries ends any program, and a busy machine can take longer than
# the first delay below to get there.
wait_for_handlers() {
  local caught
  for _ in $(seq 1 100); do
    caught=$(awk '$1 == "SigCgt:" {print $2}' "/proc/$GAME_PID/status" 2>/dev/null || true)
    [ -n "$caught" ] && (( (16#$caught & 0x4002) == 0x4002 )) && return 0
    sleep 0.01
  done
  fail "the game did not catch TERM and INT within a second"
}

# While loading: at several moments of start-up, before the window shows.
for delay in 0.05 0.3 0.8; do
  for signal in TERM INT; do
    dir=$WORK/loading-$signal-$delay
    start_game "$EXE" "$dir"
    sleep "$delay"
    wait_for_handlers
    shown=$(windows_named '^kelmar' | head -n1)
    stop_and_wait "$signal" "after ${delay}s of start-up${shown:+ (the window was up)}"
    [ -z "$(windows_named '^kelmar')" ] || fail "a game window is left"
    [ -f "$dir/Setup.ini" ] && check_folder "$dir"
  done
done

# While reading a Setup.ini whose second line is 64 GiB of zeros (a sparse file): passing over it
# would take minutes, but the reader looks at the flag as it goes.
dir=$WORK/long-line
mkdir -p "$dir"
printf '_Kelmar game_\r\n' >"$dir/Setup.ini"
truncate -s 64G "$dir/Setup.ini"
start_game "$EXE" "$dir"
sleep 1
stop_and_wait TERM "while reading a 64 GiB line of Setup.ini"
[ "$(ls -A "$dir")" = Setup.ini ] || fail "the folder holds: $(ls -A "$dir")"
[ "$(stat -c %s "$dir/Setup.ini")" = $((64 << 30)) ] || fail "Setup.ini was changed"

# While the error box of a failed start is up: the box goes with the game, which ends with status
# 1; the box's own process (and SDL's beneath it) is gone too. Killing the box's process or the
# game outright ends both as well.
box_processes() { pgrep -g "$1" 2>/dev/null | tr '\n' ' ' || true; }
box_alive() { [ -n "$(box_processes "$1")" ]; }
box_shown() { [ -n "$(windows_named '^Grallow$')" ]; }
for how in TERM INT box-TERM KILL; do
  dir=$WORK/box-$how
  mkdir -p "$dir"
  printf '%s\r\n' "_Kelmar game_" "-options-" "width:" "2147483648" >"$dir/Setup.ini"
  start_game "$EXE" "$dir"
  find_window '^Grallow$' >/dev/null
  box=$(pgrep -P "$GAME_PID" | head -n1)
  [ -n "$box" ] || fail "no process of the error box under the game"
  start=$(date +%s.%N)
  case $how in
    box-TERM) kill -TERM "$box" ;;
    *) kill -s "$how" "$GAME_PID" ;;
  esac
  gone_within "$LIMIT" kill -0 "$GAME_PID" 2>/dev/null || fail "$how with the error box up: the game still runs after ${LIMIT}s"
  elapsed=$(python3 -c "import time; print(f'{time.time() - $start:.2f}')")
  wait_game
  expected=1
  [ "$how" = KILL ] && expected=137
  [ "$RC" = "$expected" ] || fail "$how with the error box up: status $RC, expected $expected"
  gone_within "$LIMIT" box_alive "$box" || fail "$how: the box's processes outlive the game: $(box_processes "$box")"
  gone_within "$LIMIT" box_shown || fail "$how: the error box is still on screen"
  echo "$how with the error box up: status $RC after ${elapsed}s, the box gone"
done

# While playing.
for signal in TERM INT; do
  dir=$WORK/playing-$signal
  start_game "$EXE" "$dir"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  stop_and_wait "$signal" "during play"
  check_folder "$dir"
done

# setup_size DIR: the client size Setup.ini keeps (its lines 4 and 6).
setup_size() {
  echo "$(sed -n 4p "$1/Setup.ini" | tr -d '\r') $(sed -n 6p "$1/Setup.ini" | tr -d '\r')"
}

# play_resized_and_recording DIR: a game recording to DIR.rec, its window resized to 700 x 500.
play_resized_and_recording() {
  start_game "$EXE" "$1" --record "$1.rec"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  xdotool windowsize "$id" 700 500
  sleep 1.5
}

# check_recording FILE WHEN: it reads whole, with its end mark.
check_recording() {
  "$EXE" --replay "$1" --check >"$WORK/check.out" 2>"$WORK/check.err" || fail "$2: --check of the recording: $(cat "$WORK/check.err")"
  [ ! -s "$WORK/check.err" ] || fail "$2: the recording was cut: $(cat "$WORK/check.err")"
  echo "$2: the recording reads whole: $(cat "$WORK/check.out")"
}

dir=$WORK/hangup
play_resized_and_recording "$dir"
stop_and_wait HUP "during play, recording, the window resized"
check_folder "$dir"
[ "$(setup_size "$dir")" = "700 500" ] || fail "SIGHUP: Setup.ini keeps $(setup_size "$dir"), not 700 500"
check_recording "$dir.rec" SIGHUP

# Last, as it takes the display away: the X server killed under a game that records.
dir=$WORK/x-gone
play_resized_and_recording "$dir"
kill -KILL "$XVFB_PID"
gone_within "$LIMIT" kill -0 "$GAME_PID" 2>/dev/null || fail "the X server gone: the game still runs after ${LIMIT}s"
wait_game
[ "$RC" = 1 ] || fail "the X server gone: status $RC, expected 1"
grep -q "the display has gone" "$WORK/stderr" || fail "the X server gone: stderr says $(cat "$WORK/stderr")"
[ "$(setup_size "$dir")" = "700 500" ] || fail "the X server gone: Setup.ini keeps $(setup_size "$dir"), not 700 500"
check_recording "$dir.rec" "the X server gone"
echo "PASS"
