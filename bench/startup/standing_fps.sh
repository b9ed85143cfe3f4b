#!/usr/bin/env bash
# Frames a second of the real game with the hero standing where it starts, for builds in turns:
# each round starts every build once, in a fresh folder on one private X server, with the same seed
# (bench/libgrallow_first_frame_probe.so preloaded: PROBE_SEED, PROBE_RATE_FROM), and counts the
# frames from frame 60 to frame FRAMES. Prints every run, then each build's median.
#   LP_NUM_THREADS=2 taskset -c A,B bench/startup/standing_fps.sh ROUNDS FRAMES SEED BUILD_DIR...
set -euo pipefail
rounds=$1 frames=$2 seed=$3
shift 3
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
probe=$(cd "$(dirname "$0")/../.." && pwd)/build/bench/libgrallow_first_frame_probe.so
[ -n "${PROBE:-}" ] && probe=$PROBE
# shellcheck source=bench/startup/private_x.sh
source "$(dirname "$0")/private_x.sh"
declare -A rates
for round in $(seq 1 "$rounds"); do
  for build in "${builds[@]}"; do
    dir=$(mktemp -d "$work/run.XXXXXX")
    # Past the start screen, where no step runs; in the file, which an older build only reports.
    echo "start_screen = false" >"$dir/Controls.ini"
    (cd "$dir" && PROBE_SEED=$seed PROBE_RATE_FROM=60 PROBE_FRAMES=$frames LD_PRELOAD=$probe \
      MESA_SHADER_CACHE_DIR=$work/cache "$build/grallow" 2>"$dir/err" >/dev/null) || true
    rate=$(sed -n 's/^probe: \([0-9.]*\) frames a second.*/\1/p' "$dir/err")
    [ -n "$rate" ] || { echo "no frame rate from $build:"; cat "$dir/err"; exit 1; }
    echo "round $round $build $rate"
    rates[$build]+="$rate "
  done
done
for build in "${builds[@]}"; do
  printf '%s median %s frames a second\n' "$build" "$(median ${rates[$build]})"
done
