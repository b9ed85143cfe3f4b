#!/usr/bin/env bash
# Start-up time (from exec to the first frame shown) and peak resident memory of the real game,
# medians over several runs, each in a fresh folder on a private X server. Two cases, each with a
# shader cache folder of its own (MESA_SHADER_CACHE_DIR): cold, an empty cache for every run, and
# warm, one cache filled by an unmeasured run first.
#   bench/startup/first_frame.sh BUILD_DIR [RUNS [FRAMES]]
# FRAMES: frames to play before reading the peak memory (default 300, about 20 s under Xvfb).
# With STEPS=1 in the environment it also prints the medians of the start's steps (ms from the
# start; see FirstFrameProbe.c). The glFinish before the first swap then splits the first frame.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-7}
frames=${3:-300}
probe=$build/bench/libgrallow_first_frame_probe.so
# shellcheck source=bench/startup/private_x.sh
source "$(dirname "$0")/private_x.sh"


if [ -n "${STEPS:-}" ]; then export PROBE_STEPS=1; fi
steps=(loaded window-asked window context drawn finished second)
declare -A cold_steps warm_steps

# One start in a fresh folder with the shader cache folder $1; sets `start` (ms), `peak` (KiB) and
# with STEPS `step_ms` (the steps' ms, in the order of `steps`).
start_game() {
  local cache=$1 dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  # The first frame of play, past the start screen (an older build only reports the line).
  echo "start_screen = false" >"$dir/Controls.ini"
  local begin first
  begin=$(date +%s.%N)
  (cd "$dir" && MESA_SHADER_CACHE_DIR=$cache PROBE_FRAMES=$frames LD_PRELOAD=$probe "$build/grallow" \
    2>"$dir/err" >/dev/null) || true
  first=$(sed -n 's/^probe: first frame at //p' "$dir/err")
  peak=$(sed -n 's/^probe: peak resident \([0-9]*\) KiB.*/\1/p' "$dir/err")
  [ -n "$first" ] && [ -n "$peak" ] || { echo "the game did not reach $frames frames:"; cat "$dir/err"; exit 1; }
  start=$(python3 -c "print(f'{($first - $begin) * 1000:.0f}')")
  step_ms=()
  if [ -n "${STEPS:-}" ]; then
    local name at
    for name in "${steps[@]}"; do
      at=$(sed -n "s/^probe: step $name at //p" "$dir/err")
      step_ms+=("$(python3 -c "print(f'{($at - $begin) * 1000:.0f}')")")
    done
  fi
}

# Appends this start's steps to the case's lists ($1: cold_steps or warm_steps).
keep_steps() {
  local -n into=$1
  local i
  for i in "${!step_ms[@]}"; do into[$i]+="${step_ms[$i]} "; done
}

warm=$work/cache-warm
start_game "$warm"  # fills the warm cache
cold_starts=() cold_peaks=() warm_starts=() warm_peaks=()
for i in $(seq 1 "$runs"); do  # the two cases take turns
  start_game "$(mktemp -d "$work/cache-cold.XXXXXX")"
  cold_starts+=("$start") cold_peaks+=("$peak")
  keep_steps cold_steps
  echo "run $i cold: first frame $start ms, peak resident $((peak / 1024)) MiB"
  start_game "$warm"
  warm_starts+=("$start") warm_peaks+=("$peak")
  keep_steps warm_steps
  echo "run $i warm: first frame $start ms, peak resident $((peak / 1024)) MiB"
done
echo "cold cache: median first frame $(median "${cold_starts[@]}") ms, median peak resident $(( $(median "${cold_peaks[@]}") / 1024 )) MiB over $runs runs"
echo "warm cache: median first frame $(median "${warm_starts[@]}") ms, median peak resident $(( $(median "${warm_peaks[@]}") / 1024 )) MiB over $runs runs"
if [ -n "${STEPS:-}" ]; then
  for case in cold warm; do
    declare -n lists=${case}_steps
    line="$case steps, medians (ms from the start):"
    for i in "${!steps[@]}"; do
      # shellcheck disable=SC2086
      line+=" ${steps[$i]} $(median ${lists[$i]})"
    done
    echo "$line"
  done
fi
