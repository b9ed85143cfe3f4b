#!/usr/bin/env bash
# Start-up failures as a player meets them: one error box with the text, the same text on
# stderr, status 1 once the box is closed, and no game window left behind. Without a display
# the text still reaches stderr and the game ends with status 1 by itself.
#   errors.sh GAME_EXECUTABLE DATA_FOLDER
source "$(dirname "$0")/lib.sh"
EXE=$1
DATA=$2
start_x

# expect_error DIR EXE TEXT: starts EXE in DIR, closes the box with Return, checks the outcome.
expect_error() {
  local dir=$1 exe=$2 text=$3 box rc
  start_game "$exe" "$dir"
  box=$(find_window '^Grallow$')
  [ -z "$(windows_named '^kelmar')" ] ||
    fail "a game window is still open beside the error box"
  focus "$box"
  xdotool key Return
  wait_game
  [ "$RC" = 1 ] || fail "status $RC after \"$text\", expected 1"
  grep -qF -- "$text" "$WORK/stderr" || fail "stderr lacks \"$text\": $(cat "$WORK/stderr")"
  echo "error shown and on stderr: $(cat "$WORK/stderr")"
}

# A settings file with the right header and a width that is not a number: the full path, the
# line and the value.
mkdir -p "$WORK/corrupt"
printf '%s\r\n' "_Kelmar game_" "-options-" "width:" "abc" >"$WORK/corrupt/Setup.ini"
expect_error "$WORK/corrupt" "$EXE" "$WORK/corrupt/Setup.ini: line 4: Invalid numeric input: \"abc\""

# An empty line 4: blank lines are passed over, so line 5, the next label, is the number, shown as
# the Windows-1251 text it is ("Высота:"), not as question marks.
mkdir -p "$WORK/empty-width"
printf '%s\r\n' "_Kelmar game_" "-options-" "width:" "" $'\xC2\xFB\xF1\xEE\xF2\xE0:' "600" >"$WORK/empty-width/Setup.ini"
expect_error "$WORK/empty-width" "$EXE" "$WORK/empty-width/Setup.ini: line 5: Invalid numeric input: \"Высота:\""

# The same box in the C and POSIX locales, whose character set is ASCII: the whole text, Cyrillic
# included, as in C.UTF-8 (cut at "В" it would be another picture, most likely of another size).
# box_in_locale ENV SHOT: the box for that Setup.ini started with the locale variable ENV, shot.
box_in_locale() {
  local box
  start_in_locale "$WORK/empty-width" "$1" --
  box=$(find_window '^Grallow$')
  sleep 1  # drawn
  shot "$box" "$2"
  focus "$box"
  xdotool key Return
  wait_game
  [ "$RC" = 1 ] || fail "status $RC for the box with $1"
}
box_in_locale LANG=C.UTF-8 "$WORK/box-utf8.ppm"
for locale in LANG=C LC_ALL=POSIX; do
  box_in_locale "$locale" "$WORK/box-ascii.ppm"
  differ=$(pixels diff "$WORK/box-utf8.ppm" "$WORK/box-ascii.ppm" 2>&1) || fail "the box with $locale: $differ"
  holds "$differ == 0" || fail "the box with $locale differs from C.UTF-8's in $differ of its pixels"
done
echo "the box shows the whole text in the C and POSIX locales"

# Whatever is no regular file is refused unread, at once: a FIFO would block before the window
# shows, a device would never end.
for kind in fifo zero full; do
  mkdir -p "$WORK/$kind"
  case $kind in
    fifo) mkfifo "$WORK/$kind/Setup.ini"; what="a named pipe" ;;
    *) ln -s "/dev/$kind" "$WORK/$kind/Setup.ini"; what="a character device" ;;
  esac
  expect_error "$WORK/$kind" "$EXE" "$WORK/$kind/Setup.ini: File access denied (not a regular file: $what)"
  [ "$(ls -A "$WORK/$kind")" = Setup.ini ] || fail "files left beside a refused Setup.ini: $(ls -A "$WORK/$kind")"
done

# A copy of the executable beside a Data/ folder that lacks one file, started from another
# folder: the data is the executable's, named by its full path, whatever the current folder.
mkdir -p "$WORK/elsewhere"
for missing in Tile2.3ds Sky4/box_3.JPG dino/run.smd Sound/roar.wav; do
  copy="$WORK/copy-${missing//\//-}"
  mkdir -p "$copy"
  cp "$EXE" "$copy/grallow"
  cp -r "$DATA" "$copy/Data"
  rm "$copy/Data/$missing"
  expect_error "$WORK/elsewhere" "$copy/grallow" "$copy/Data/$missing: file not found"
done

# Sky pictures far too large, under a 4 GB address-space limit: refused from their headers with
# the file's name and size, before anything is decoded (8192 x 8192: over the 4096 x 4096 of one
# texture; five real 4096 x 4096 faces: past the budget of all textures at the second).
# A sanitized game reserves terabytes of shadow memory: there the limit is left out.
limit_memory() { if [ -z "${ASAN_OPTIONS:-}" ]; then ulimit -v 4000000; fi; }
huge="$WORK/huge"
mkdir -p "$huge"
cp "$EXE" "$huge/grallow"
cp -r "$DATA" "$huge/Data"
python3 - "$huge/Data/Sky4/box_1.JPG" <<'PY'
import sys
path = sys.argv[1]
b = bytearray(open(path, "rb").read())
i = 2
while not (b[i] == 0xFF and 0xC0 <= b[i + 1] <= 0xC2):
    i += 2 + int.from_bytes(b[i + 2:i + 4], "big")
b[i + 5:i + 9] = (8192).to_bytes(2, "big") * 2
open(path, "wb").write(b)
PY
(limit_memory && expect_error "$WORK/elsewhere" "$huge/grallow" \
  "$huge/Data/Sky4/box_1.JPG: image too large: 8192 x 8192 pixels") || fail "an 8192 x 8192 sky"
convert -size 4096x4096 gradient:navy-skyblue -quality 60 "$huge/Data/Sky4/box_1.JPG"
for n in 2 3 4 5; do cp "$huge/Data/Sky4/box_1.JPG" "$huge/Data/Sky4/box_$n.JPG"; done
(limit_memory && expect_error "$WORK/elsewhere" "$huge/grallow" \
  "$huge/Data/Sky4/box_2.JPG: no room for this 4096 x 4096 texture (64 MiB decoded)") || fail "five 4096 x 4096 skies"

# No Data/ beside the executable: one message naming the folder looked in, even when the folder
# the game is started from holds a complete Data/ of its own.
mkdir -p "$WORK/bare" "$WORK/withdata"
cp "$EXE" "$WORK/bare/grallow"
cp -r "$DATA" "$WORK/withdata/Data"
expect_error "$WORK/withdata" "$WORK/bare/grallow" "$WORK/bare/Data: Path not found (the game's data folder is missing)"

# No GL driver that loads (the X server's GLX is there, the game's driver folder is empty): the
# game's own message, not Xlib's "X Error of failed request" and its exit.
mkdir -p "$WORK/nogl-drivers"
LIBGL_DRIVERS_PATH=$WORK/nogl-drivers expect_error "$WORK/nogl" "$EXE" "no OpenGL 3.3 driver: "
! grep -q "X Error of failed request" "$WORK/stderr" || fail "Xlib's own error report came out"

# stderr a pipe nobody reads any more (`grallow 2>&1 >/dev/null | true`): writing there must not end
# the game. It plays, and a failed start still shows its box and ends with status 1.
closed_stderr_game() {  # closed_stderr_game DIR EXE: as start_game, stderr's reader gone
  mkdir -p "$1"
  (cd "$1" && exec python3 -c 'import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # Python ignores it, and exec would hand that on
r, w = os.pipe()
os.close(r)
os.dup2(w, 2)
os.execv(sys.argv[1], sys.argv[1:])' "$2" --no-start-screen >"$WORK/stdout") &
  GAME_PID=$!
}
closed_stderr_game "$WORK/closed-play" "$EXE"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
focus "$id"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "with stderr closed the game ended with status $RC"
mkdir -p "$WORK/closed-error"
printf '%s\r\n' "_Kelmar game_" "-options-" "width:" "abc" >"$WORK/closed-error/Setup.ini"
closed_stderr_game "$WORK/closed-error" "$EXE"
box=$(find_window '^Grallow$')
focus "$box"
xdotool key Return
wait_game
[ "$RC" = 1 ] || fail "a failed start with stderr closed ended with status $RC"
echo "stderr closed: plays, and a failed start shows its box"

# No display at all, or one that does not answer: no box can open, the game says so on stderr
# and ends by itself instead of running where nobody sees it.
mkdir -p "$WORK/nodisplay"
for display in "" ":$((9000 + RANDOM % 900))"; do
  (
    if [ -z "$display" ]; then unset DISPLAY; else export DISPLAY=$display; fi
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    cd "$WORK/nodisplay"
    rc=0
    timeout 20 "$EXE" >"$WORK/stdout" 2>"$WORK/stderr" || rc=$?
    [ "$rc" = 1 ] || fail "with DISPLAY=\"$display\" the status was $rc"
    grep -q "no display to show the window on" "$WORK/stderr" ||
      fail "with DISPLAY=\"$display\" stderr was: $(cat "$WORK/stderr")"
    echo "DISPLAY=\"$display\": $(grep "no display" "$WORK/stderr")"
  )
done
echo "PASS"
