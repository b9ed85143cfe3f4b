#!/usr/bin/env bash
# CPU use of the real game while its window is shown and while it is hidden (unmapped, as a
# minimised window is), for one or more builds side by side: each round runs every build once,
# in turn, so that the shared machine's load falls on all alike. Prints each measurement, then
# the median per build and state.
#   hidden_cpu.sh [ROUNDS] GAME_EXECUTABLE...
# The CPU share is the process's user + system time over SECONDS of wall time (100 % = one core).
set -euo pipefail
rounds=${1:-3}
shift
[ $# -ge 1 ] || { echo "usage: $0 [ROUNDS] GAME_EXECUTABLE..." >&2; exit 2; }
SECONDS_MEASURED=${SECONDS_MEASURED:-5}
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# cpu_share PID: per cent of one core over SECONDS_MEASURED.
cpu_share() {
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(ticks "$1")
  sleep "$SECONDS_MEASURED"
  after=$(ticks "$1")
  python3 -c "print(round(100 * ($after - $before) / $hz / $SECONDS_MEASURED))"
}

results=$work/results
for round in $(seq 1 "$rounds"); do
  for exe in "$@"; do
    mkdir -p "$work/run"
    (cd "$work/run" && exec "$exe" --no-start-screen >/dev/null 2>&1) &
    game_pid=$!
    id=
    for _ in $(seq 1 400); do
      id=$(xdotool search --onlyvisible --name '^kelmar' 2>/dev/null | head -n1 || true)
      [ -n "$id" ] && break
      sleep 0.1
    done
    [ -n "$id" ] || { echo "no game window from $exe" >&2; exit 1; }
    sleep 2
    shown=$(cpu_share "$game_pid")
    xdotool windowunmap --sync "$id"
    sleep 1
    hidden=$(cpu_share "$game_pid")
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    echo "round $round  $exe  shown ${shown}%  hidden ${hidden}%"
    echo "$exe $shown $hidden" >>"$results"
  done
done
python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    exe, shown, hidden = line.split()
    rows.setdefault(exe, []).append((int(shown), int(hidden)))
for exe, values in rows.items():
    shown = statistics.median(v[0] for v in values)
    hidden = statistics.median(v[1] for v in values)
    print(f"median  {exe}  shown {shown:g}%  hidden {hidden:g}%  hidden/shown {hidden / max(shown, 1):.2f}")
PY
