#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR (configured with -DGRALLOW_FUZZ=ON) for SECONDS on a copy of
# its checked-in corpus under fuzz/corpus/, as many side by side as there are cores. Fails on any crash, sanitizer
# report, leak, hang or out-of-memory; the input that caused it is kept in BUILD_DIR/fuzz-findings/.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/grallow-fuzz-run-XXXXXX")
# The targets write and remove a few files for every input: in memory that goes several times faster.
scratch=$work
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d /dev/shm/grallow-fuzz-XXXXXX); fi
trap 'rm -rf "$work" "$scratch"' EXIT

# One target on a copy of its corpus; its exit status goes to $work/NAME/status.
run_target() {
  local name=$1 target=$2 status=0
  mkdir -p "$work/$name/corpus" "$work/$name/findings" "$scratch/$name"
  cp "$root/fuzz/corpus/$name"/* "$work/$name/corpus/"
  # The targets work in their own scratch folders under TMPDIR; findings get absolute names
  # because the targets change the current directory while an input runs.
  TMPDIR=$scratch/$name "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$work/$name/findings/" -print_final_stats=1 "$work/$name/corpus" \
    >"$work/$name/log.txt" 2>&1 || status=$?
  echo "$status" >"$work/$name/status"
}

# Each target is one process on one core: as many run side by side as there are cores.
failed=()
names=()
jobs_max=$(nproc)
for corpus in "$root"/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  target=$build/fuzz/fuzz_$name
  if [ ! -x "$target" ]; then
    echo "fuzz_$name: not built in $build (configure with CC=clang CXX=clang++ -DGRALLOW_FUZZ=ON)" >&2
    failed+=("fuzz_$name")
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_target "$name" "$target" &
  names+=("$name")
done
wait

for name in "${names[@]}"; do
  log=$work/$name/log.txt
  status=$(cat "$work/$name/status" 2>/dev/null || echo "no status")
  runs=$(grep -a -E '^Done [0-9]+ runs in' "$log" | tail -n 1 || true)
  corp=$(grep -a -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | grep -o -E 'corp: [^ ]+' || true)
  if [ "$status" != 0 ] || [ -n "$(ls -A "$work/$name/findings")" ]; then
    echo "fuzz_$name: FAILED (exit $status)"
    grep -a -E -A 40 '^==[0-9]+==|runtime error:|^SUMMARY|ALARM|out-of-memory|uncaught exception|deadly signal' "$log" |
      head -n 80 || tail -n 40 "$log"
    mkdir -p "$build/fuzz-findings/$name"
    cp "$work/$name/findings/"* "$build/fuzz-findings/$name/" 2>/dev/null || true
    echo "fuzz_$name: inputs kept in $build/fuzz-findings/$name"
    failed+=("fuzz_$name")
  else
    echo "fuzz_$name: ok, ${runs:-no final stats}${corp:+ ($corp)}"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
