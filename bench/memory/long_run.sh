#!/usr/bin/env bash
# Resident memory of the real game over a long session with sound (OpenAL's null device) on a
# private X server, played as a player would: walking, turning, sprinting, jumping, and Enter for
# a new game after each end. Prints "minute,VmRSS KiB,anonymous KiB" every INTERVAL seconds and,
# at the 5th minute and at the end, the mappings that grew most since the start (pmap -x).
# ALSOFT_DRIVERS=nosuchdriver plays without a sound device.
#   bench/memory/long_run.sh GAME_EXECUTABLE MINUTES [INTERVAL]
set -euo pipefail
exe=$(readlink -f "$1")
minutes=$2
interval=${3:-30}
# shellcheck source=bench/startup/private_x.sh
source "$(dirname "$0")/../startup/private_x.sh"
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}  # another driver list may be named

mkdir -p "$work/run"
(cd "$work/run" && exec "$exe" --no-start-screen >"$work/stdout" 2>"$work/stderr") &
game=$!
id=
for _ in $(seq 1 200); do
  id=$(xdotool search --name '^kelmar' 2>/dev/null | head -n1 || true)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "no game window: $(cat "$work/stderr")"; exit 1; }
sleep 2
xdotool windowfocus --sync "$id" 2>/dev/null || true

# The player: a few seconds of each thing, over and over.
(
  while kill -0 "$game" 2>/dev/null; do
    xdotool keydown w; sleep 2.5; xdotool keydown shift; sleep 1; xdotool keyup shift keyup w
    xdotool mousemove_relative -- 180 0; xdotool key space; sleep 0.5
    xdotool keydown d; sleep 1; xdotool keyup d
    xdotool key Return
  done
) 2>/dev/null &
player=$!

rss() { awk '$1 == "VmRSS:" {print $2}' "/proc/$game/status"; }
anon() { awk '$1 == "Anonymous:" {print $2}' "/proc/$game/smaps_rollup"; }
maps() {
  pmap -x "$game" | awk 'NR > 2 && $1 ~ /^[0-9a-f]+$/ {m = $6; for (i = 7; i <= NF; i++) m = m " " $i; print $1, $3, m}'
}
grown() {  # the mappings whose resident size grew most since the start's listing
  maps >"$work/maps-now"
  awk 'NR == FNR {before[$1] = $2; next} {d = $2 - before[$1]; if (d > 256) {$2 = ""; print "  +" d " KiB", $0}}' \
    "$work/maps-start" "$work/maps-now" | sort -t+ -k2 -n -r | head -n 8
}
maps >"$work/maps-start"
start=$(date +%s)
echo "minute,rss_kib,anon_kib"
while :; do
  now=$(date +%s)
  elapsed=$((now - start))
  kill -0 "$game" 2>/dev/null || { echo "the game ended: $(tail -3 "$work/stderr")"; exit 1; }
  printf '%s,%s,%s\n' "$(awk -v s="$elapsed" 'BEGIN {printf "%.1f", s / 60}')" "$(rss)" "$(anon)"
  if [ "$elapsed" -ge 300 ] && [ -z "${shown5:-}" ]; then
    shown5=1
    echo "# grown by minute 5:"
    grown
  fi
  [ "$elapsed" -ge $((minutes * 60)) ] && break
  sleep "$interval"
done
echo "# grown by the end:"
grown
kill "$player" 2>/dev/null || true
