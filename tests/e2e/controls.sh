#!/usr/bin/env bash
# The controls file in the real game: written with its defaults on the first start, then read
# as the player wrote it: rebound keys walk and the old ones do not, each bad line is reported
# once on stderr with the file and the line, and the file is left as it was.
#   controls.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
RUN=$WORK/run
start_x


# walked ID KEYS...: the largest part of the picture that one of the keys, held, changed.
walked() {
  local id=$1 best=0 change key
  shift
  shot "$id" "$WORK/before.ppm"
  for key in "$@"; do
    xdotool keydown "$key"
    sleep 0.8
    xdotool keyup "$key"
    sleep 0.2
    change=$(changed "$id" "$WORK/before.ppm" "$WORK/after.ppm")
    best=$(python3 -c "print(max($best, $change))")
    cp "$WORK/after.ppm" "$WORK/before.ppm"
  done
  echo "$best"
}

start_focused "$EXE" "$RUN"
esc_quits
[ -f "$RUN/Controls.ini" ] || fail "no Controls.ini was written"
grep -qx 'forward = Up, "w"' "$RUN/Controls.ini" || fail "Controls.ini has no default forward: $(cat "$RUN/Controls.ini")"
[ ! -s "$WORK/stderr" ] || fail "the first start said: $(cat "$WORK/stderr")"

printf '%s\r\n' '# mine' 'forward = I' 'back = K' 'left = J' 'right = L' 'jump = Wubble' 'fast' >"$RUN/Controls.ini"
cp "$RUN/Controls.ini" "$WORK/mine.ini"
start_focused "$EXE" "$RUN"
sleep 0.5
old=$(walked "$id" w a s d)
new=$(walked "$id" i j k l)
echo "the old keys changed $old, the rebound ones $new of the picture"
holds "$old < 0.1" || fail "W, A, S, D still walk ($old)"
holds "$new > 0.15" || fail "I, J, K, L do not walk ($new)"
esc_quits
cmp -s "$RUN/Controls.ini" "$WORK/mine.ini" || fail "the player's Controls.ini was changed"
path=$(cd "$RUN" && pwd)/Controls.ini
expected="$path: line 6: \"Wubble\" is no key's name; jump keeps its default Space
$path: line 7: \"fast\" is not \"name = value\"; the line is not used"
[ "$(cat "$WORK/stderr")" = "$expected" ] || fail "stderr says: $(cat "$WORK/stderr")"
echo "the controls file is written once, read and reported"
