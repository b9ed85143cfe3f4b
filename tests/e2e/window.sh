#!/usr/bin/env bash
# The window as a desktop handles it: resized to 1024 x 768 and to the minimum, the view fills it
# and the status bar runs along its top; below the minimum it comes back to the minimum; F11 goes
# full screen and back, storing line 10 of Setup.ini at once; the size at exit goes to lines 4
# and 6; FullScreen TRUE starts full screen; Alt+Enter toggles too.
#   window.sh GAME_EXECUTABLE OUTPUT_FOLDER (the screenshots are left there)
source "$(dirname "$0")/lib.sh"
EXE=$1
OUT=$2
mkdir -p "$OUT"
RUN=$WORK/run
start_x
start_wm

# laid_out ID NAME: after a moment for the next frames, the window's picture shows the bar along
# its top and the view filling the rest; the picture is kept as NAME.png.
laid_out() {
  sleep 0.8
  shot "$1" "$WORK/$2.ppm"
  convert "$WORK/$2.ppm" "$OUT/$2.png"
  pixels layout "$WORK/$2.ppm" || fail "$2: the layout is wrong (see $OUT/$2.png)"
}

# line N: line N of Setup.ini, without its CR.
line() {
  sed -n "${1}p" "$RUN/Setup.ini" | tr -d '\r'
}

start_game "$EXE" "$RUN"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
focus "$id"
wait_size "$id" "800 600"
laid_out "$id" window-800x600

xdotool windowsize "$id" 1024 768
wait_size "$id" "1024 768"
laid_out "$id" window-1024x768

xdotool windowsize "$id" 547 240
wait_size "$id" "547 240"
laid_out "$id" window-547x240

# The window manager holds the minimum; the game asks for it where nothing does.
xdotool windowsize "$id" 400 200
sleep 0.5
wait_size "$id" "547 240"

xdotool windowsize "$id" 900 700
wait_size "$id" "900 700"
xdotool key F11
wait_size "$id" "1280 1024"
laid_out "$id" window-full-screen
[ "$(line 10)" = TRUE ] || fail "F11 left line 10 of Setup.ini \"$(line 10)\""
xdotool key F11
wait_size "$id" "900 700"
laid_out "$id" window-back-from-full-screen
[ "$(line 10)" = FALSE ] || fail "F11 again left line 10 \"$(line 10)\""

# Alt+Enter toggles as F11 does, and starts no new game.
xdotool key alt+Return
wait_size "$id" "1280 1024"
xdotool key alt+Return
wait_size "$id" "900 700"

xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "the game ended with status $RC: $(cat "$WORK/stderr")"
[ "$(line 4) $(line 6) $(line 10)" = "900 700 FALSE" ] ||
  fail "Setup.ini keeps $(line 4) x $(line 6), full screen $(line 10), not 900 x 700 in a window"
[ "$(wc -l <"$RUN/Setup.ini")" = 20 ] || fail "Setup.ini is not its 20 lines"

# Started full screen from the file, and left full screen: the window size stays stored.
sed -i '10s/FALSE/TRUE/' "$RUN/Setup.ini"
start_game "$EXE" "$RUN"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
focus "$id"
wait_size "$id" "1280 1024"
laid_out "$id" window-started-full-screen
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "the game started full screen ended with status $RC: $(cat "$WORK/stderr")"
[ "$(line 4) $(line 6) $(line 10)" = "900 700 TRUE" ] ||
  fail "after a full-screen game Setup.ini keeps $(line 4) x $(line 6), full screen $(line 10)"
echo "the window follows its size and full screen"
