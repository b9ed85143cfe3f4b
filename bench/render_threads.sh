#!/usr/bin/env bash
# The render bench's frame as the game draws it for several LP_NUM_THREADS values in turns, one
# run of the bench per value and round ("unset" leaves the variable unset, the driver's own count),
# then each value's median and its ratio to the first value's. Pin it with taskset to the cores
# to measure; it starts its own X servers.
#   taskset -c A,B bench/render_threads.sh BUILD_DIR ROUNDS FRAMES VALUE...
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=$2 frames=$3
shift 3
declare -A times
for round in $(seq 1 "$rounds"); do
  for value in "$@"; do
    if [ "$value" = unset ]; then settings=(-u LP_NUM_THREADS); else settings=(LP_NUM_THREADS="$value"); fi
    ms=$(env "${settings[@]}" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$build/bench/grallow_render_bench" "$frames" 2>&1 |
      sed -n 's/^frame time + sky *median \([0-9.]*\) ms.*/\1/p')
    [ -n "$ms" ] || { echo "no frame time for LP_NUM_THREADS=$value"; exit 1; }
    echo "round $round threads=$value $ms ms"
    times[$value]+="$ms "
  done
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
first=
for value in "$@"; do
  # shellcheck disable=SC2086
  m=$(median ${times[$value]})
  [ -n "$first" ] || first=$m
  echo "threads=$value median $m ms ($(awk -v a="$m" -v b="$first" 'BEGIN {printf "%.3f", a / b}') x the first) [${times[$value]}]"
done
