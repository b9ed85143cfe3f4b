#!/usr/bin/env bash
# Start-up time (from exec to the first frame shown) and peak resident memory of the real game,
# medians over several runs, each in a fresh folder on a private X server.
#   bench/startup/first_frame.sh BUILD_DIR [RUNS [FRAMES]]
# FRAMES: frames to play before reading the peak memory (default 300, about 20 s under Xvfb).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-7}
frames=${3:-300}
probe=$build/bench/libgrallow_first_frame_probe.so
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

starts=() peaks=()
for i in $(seq 1 "$runs"); do
  mkdir -p "$work/run$i"
  begin=$(date +%s.%N)
  (cd "$work/run$i" && PROBE_FRAMES=$frames LD_PRELOAD=$probe "$build/grallow" 2>"$work/err$i" >/dev/null) || true
  first=$(sed -n 's/^probe: first frame at //p' "$work/err$i")
  peak=$(sed -n 's/^probe: peak resident \([0-9]*\) KiB.*/\1/p' "$work/err$i")
  [ -n "$first" ] && [ -n "$peak" ] || { echo "run $i did not reach $frames frames:"; cat "$work/err$i"; exit 1; }
  starts+=("$(python3 -c "print(f'{($first - $begin) * 1000:.0f}')")")
  peaks+=("$peak")
  echo "run $i: first frame ${starts[-1]} ms, peak resident $((peak / 1024)) MiB"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "median first frame $(median "${starts[@]}") ms, median peak resident $(( $(median "${peaks[@]}") / 1024 )) MiB over $runs runs"
