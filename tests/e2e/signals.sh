#!/usr/bin/env bash
# SIGTERM and SIGINT end the game cleanly whenever they come, start-up included: status 0, no
# window and no file left half-written. The time from the signal to the end is printed; the
# limit here only catches a game that does not answer.
#   signals.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x
LIMIT=10

# stop_and_wait SIGNAL WHEN: sends SIGNAL, waits for the end; fails on a hang or a status not 0.
stop_and_wait() {
  local signal=$1 when=$2 start elapsed
  start=$(date +%s.%N)
  kill -s "$signal" "$GAME_PID"
  for _ in $(seq 1 $((LIMIT * 20))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "SIG$signal $when: the game still runs after ${LIMIT}s"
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

# While loading: at several moments of start-up, before the window shows.
for delay in 0.05 0.3 0.8; do
  for signal in TERM INT; do
    dir=$WORK/loading-$signal-$delay
    start_game "$EXE" "$dir"
    sleep "$delay"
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

# While playing.
for signal in TERM INT; do
  dir=$WORK/playing-$signal
  start_game "$EXE" "$dir"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  stop_and_wait "$signal" "during play"
  check_folder "$dir"
done
echo "PASS"
