#!/usr/bin/env bash
# What hostile recordings cost `grallow --replay FILE --check`, for one or more builds side by
# side: each file is made here (KIB kibibytes of records after the header), then every build plays
# it in turn, ROUNDS times. Prints each run's seconds and peak memory (GNU time's %e and %M) and
# what the game said, then the median per build and file.
#   hostile_replay.sh [ROUNDS [KIB]] GAME_EXECUTABLE...
# The files: new games in a row; a repeat of a year; one-byte key records, each unlike the last;
# one-step games; the longest repeats (30 steps a byte); /dev/zero; a FIFO. A run is stopped after
# TIMEOUT seconds (600 unless given); CASES names the files to play (all unless given).
set -euo pipefail
rounds=${1:-3}
kib=${2:-64}
shift 2 || shift $#
[ $# -ge 1 ] || { echo "usage: $0 [ROUNDS [KIB]] GAME_EXECUTABLE..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$kib" <<'PY'
import struct, sys
work, size = sys.argv[1], int(sys.argv[2]) << 10
# Format 1, which every build since recordings began reads.
head = b'GRALLOWR' + bytes([1, 5]) + b'0.1.0'
def game(seed): return bytes([4]) + struct.pack('<I', seed)
def leb(v):
    out = b''
    while v >= 0x80:
        out += bytes([(v & 0x7f) | 0x80]); v >>= 7
    return out + bytes([v])
def fill(name, start, unit):
    body = bytearray(start)
    i = 0
    while len(body) < size:
        body += unit(i); i += 1
    open(f'{work}/{name}.rec', 'wb').write(head + bytes(body))
fill('new-games', game(1) + bytes([9]), lambda i: game(i))
open(f'{work}/year.rec', 'wb').write(head + game(1) + bytes([9]) + leb((60 * 60 * 60 * 24 * 366 - 1) << 3))
fill('keys', game(1), lambda i: bytes([((i % 15) + 1) << 3 | 1]))
fill('games', b'', lambda i: game(i) + bytes([9]))
fill('repeats', game(1) + bytes([9]), lambda i: bytes([0xe0, 0x03]))
PY
mkfifo "$work/fifo.rec"
files=(new-games year keys games repeats)
all=("${files[@]}" dev-zero fifo)
# CASES="keys repeats" plays only those.
read -r -a cases <<<"${CASES:-${all[*]}}"
declare -A runs
for round in $(seq 1 "$rounds"); do
  for name in "${cases[@]}"; do
    case $name in
      dev-zero) file=/dev/zero ;;
      *) file=$work/$name.rec ;;
    esac
    for exe in "$@"; do
      /usr/bin/time -o "$work/time" -f "%e %M" timeout "${TIMEOUT:-600}" "$exe" --replay "$file" --check >"$work/out" 2>"$work/err" || true
      figures=$(tail -n1 "$work/time")
      said=$(cat "$work/out" "$work/err" | head -c 160 | tr '\n' ' ' | sed "s#$work/##g")
      echo "round $round, $name, $exe: $figures (s, KB): $said"
      runs["$exe|$name"]+="$figures"$'\n'
    done
  done
done
echo "medians (seconds, peak KB):"
for name in "${cases[@]}"; do
  for exe in "$@"; do
    median=$(printf '%s' "${runs["$exe|$name"]}" | python3 -c '
import statistics, sys
rows = [l.split() for l in sys.stdin if l.strip()]
print(statistics.median(float(r[0]) for r in rows), int(statistics.median(int(r[1]) for r in rows)))')
    echo "  $name, $exe: $median"
  done
done
