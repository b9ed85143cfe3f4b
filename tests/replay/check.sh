#!/usr/bin/env bash
# `grallow --replay FILE --check` as a bug report's reader runs it: the fixtures give their digests
# with status 0, a recording cut short plays up to its end and says so, and a file that is no
# recording of ours is refused with one message naming it, status 1.
#   check.sh GAME_EXECUTABLE FIXTURE_FOLDER
set -euo pipefail
EXE=$1
FIX=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The fixtures, then the same games in the first format (keys where today's store actions).
for dir in "$FIX" "$FIX/format1"; do
  prefix=${dir#"$FIX"}
  prefix=${prefix#/}
  while read -r name digest steps games; do
    [[ $name == \#* ]] && continue
    out=$("$EXE" --replay "$dir/$name.rec" --check 2>"$WORK/err") || fail "$prefix$name: status $?"
    echo "${prefix:+$prefix/}$name: $out"
    [ "$out" = "$digest $steps steps, $games games" ] || fail "$prefix$name: '$out', expected $digest after $steps steps"
    [ ! -s "$WORK/err" ] || fail "$prefix$name: said on stderr: $(cat "$WORK/err")"
  done <"$FIX/digests.txt"
done

# Cut as a crash cuts it: plays up to there, says so, status 0.
head -c 2000 "$FIX/walk.rec" >"$WORK/cut.rec"
out=$("$EXE" --replay "$WORK/cut.rec" --check 2>"$WORK/err") || fail "cut: status $?"
echo "cut: $out; $(cat "$WORK/err")"
[[ $out =~ ^[0-9a-f]{16}\ [0-9]+\ steps,\ 1\ games$ ]] || fail "cut: '$out'"
grep -q "cut short); played up to step" "$WORK/err" || fail "cut: nothing said on stderr"

# Refused: one line naming the file by its full path and what is wrong, status 1, nothing on stdout.
printf 'GRALLOWR\001\0050.0.9\004\005\0\0\0\006' >"$WORK/old.rec"
printf 'Setup.ini\n' >"$WORK/text.rec"
head -c 12 "$FIX/walk.rec" >"$WORK/header.rec"
# A version of escape sequences: shown with them as '?', on one line.
printf 'GRALLOWR\001\0060.\033[2J\004\005\0\0\0\006' >"$WORK/esc.rec"
mkfifo "$WORK/pipe.rec"
for bad in "old.rec:made with grallow 0.0.9; this is grallow" "esc.rec:made with grallow 0.?[2J; this is grallow" \
  "pipe.rec:cannot be read: not a regular file: a named pipe" "text.rec:not a Grallow recording" \
  "header.rec:cut short inside its header" "missing.rec:cannot be read: no such file or directory"; do
  file=${bad%%:*}
  want=${bad#*:}
  status=0
  (cd "$WORK" && "$EXE" --replay "$file" --check >"$WORK/out" 2>"$WORK/err") || status=$?
  echo "$file: status $status: $(cat "$WORK/err")"
  [ "$status" = 1 ] || fail "$file: status $status"
  [ ! -s "$WORK/out" ] || fail "$file: printed $(cat "$WORK/out")"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$file: more than one line on stderr"
  grep -qF "$WORK/$file: $want" "$WORK/err" || fail "$file: expected '$WORK/$file: $want'"
done
echo "PASS"
