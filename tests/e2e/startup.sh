#!/usr/bin/env bash
# Started from a folder of its own, the game writes Setup.ini there, finds its data beside the
# executable, opens an 800 x 600 client area (or the size the file asks for, kept within
# 547 x 240 and the desktop), shows the frame rate in its caption, gives the software renderer a
# thread more than its cores, and Esc ends it with status 0.
# At the smallest size the status bar's labels stay clear of each other and of the minutes panel.
#   startup.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x

# setup_ini WIDTH HEIGHT: a settings file as the game writes it, CR LF line ends.
setup_ini() {
  printf '%s\r\n' "_Kelmar game_" "-options-" "width:" "$1" "height:" "$2" "grass:" 5 "full:" FALSE \
    "vsync:" FALSE "bump:" FALSE "music:" 10 "sound:" 10 "draw grass:" TRUE
}

# bar_fault ID WIDTH: what is wrong with the window's status bar, or nothing: the stats' captions
# all shown, none reaching the minutes panel (165 pixels wide inside the bar's 1-pixel bevel), and
# the strength's value ending before it.
bar_fault() {
  local id=$1 width=$2 panel shot="$WORK/bar.ppm" colour inside
  panel=$((width - 166))
  shot "$id" "$shot"
  for colour in "128 0 0" "0 0 255" "128 128 0"; do
    # shellcheck disable=SC2086
    inside=$(pixels count "$shot" "$panel" 0 166 33 $colour 50)
    [ "$inside" = 0 ] || { echo "$inside pixels of a caption in ($colour) lie on the minutes panel"; return; }
  done
  [ "$(pixels count "$shot" 304 8 45 17 128 128 0 50)" -gt 20 ] || { echo "\"Сила\" is not shown whole"; return; }
  [ "$(pixels count "$shot" 352 8 $((panel - 352)) 17 0 0 0 90)" -gt 10 ] || { echo "no strength value"; return; }
  [ "$(pixels count "$shot" $((panel + 2)) 2 5 29 0 0 0 90)" = 0 ] || echo "a value reaches the minutes panel"
}

# bar_fits ID WIDTH: the bar is right within a few seconds (a loaded machine may show the window
# before its first full frame).
bar_fits() {
  local fault
  for _ in $(seq 1 20); do
    fault=$(bar_fault "$1" "$2")
    [ -z "$fault" ] && return 0
    sleep 0.5
  done
  fail "$fault at width $2"
}

# threads_fit: unless LP_NUM_THREADS was set for the test, the game gave the software renderer one
# thread more than the cores it may run on (llvmpipe names its threads llvmpipe-N; another driver
# has none, and beyond 15 cores llvmpipe's own limit of 16 threads may hold).
threads_fit() {
  [ -z "${LP_NUM_THREADS+set}" ] || return 0
  local comm n=0 cores
  for comm in /proc/"$GAME_PID"/task/*/comm; do
    [[ $(cat "$comm" 2>/dev/null) == llvmpipe-* ]] && n=$((n + 1))
  done
  cores=$(nproc)  # the cores this script, and so the game, may run on
  [ "$n" = 0 ] || [ "$cores" -ge 16 ] || [ "$n" = $((cores + 1)) ] ||
    fail "$n rasteriser threads for $cores cores, not $((cores + 1))"
}

# run_sized DIR EXPECTED_GEOMETRY: starts in DIR, checks the client size and the caption, quits.
run_sized() {
  local dir=$1 expected=$2 id geometry caption rc
  start_game "$EXE" "$dir"
  id=$(find_window '^kelmar')
  geometry=$(xdotool getwindowgeometry "$id" | sed -n 's/ *Geometry: //p')
  [ "$geometry" = "$expected" ] || fail "client area $geometry, expected $expected"
  caption=$(wait_caption "$id" '^kelmar FPS: [0-9]+$' 15)
  echo "caption: $caption, client area $geometry"
  threads_fit
  bar_fits "$id" "${geometry%x*}"
  focus "$id"
  xdotool key Escape
  wait_game
  [ "$RC" = 0 ] || fail "Esc ended the game with status $RC; stderr: $(cat "$WORK/stderr")"
}

# No settings file: the default one appears in the starting folder, not beside the executable.
mkdir -p "$WORK/fresh"
run_sized "$WORK/fresh" 800x600
[ -f "$WORK/fresh/Setup.ini" ] || fail "no Setup.ini in the starting folder"
[ "$(head -n1 "$WORK/fresh/Setup.ini")" = $'_Kelmar game_\r' ] || fail "Setup.ini does not start with the header"
[ "$(wc -l <"$WORK/fresh/Setup.ini")" = 20 ] || fail "Setup.ini is not 20 lines"
[ ! -s "$WORK/stderr" ] || fail "a good start wrote to stderr: $(cat "$WORK/stderr")"

# No sound device: the game plays silently and says so once on stderr.
mkdir -p "$WORK/nosound"
ALSOFT_DRIVERS=none run_sized "$WORK/nosound" 800x600
[ "$(grep -c . "$WORK/stderr")" = 1 ] && grep -q '^Grallow: no sound (.*); playing silently$' "$WORK/stderr" ||
  fail "without a sound device stderr was: $(cat "$WORK/stderr")"
echo "without a sound device: $(cat "$WORK/stderr")"

# The size the file asks for, and sizes kept within the bounds; the file itself is not changed.
mkdir -p "$WORK/sized" "$WORK/tiny" "$WORK/huge"
setup_ini 640 480 >"$WORK/sized/Setup.ini"
setup_ini 0 -5 >"$WORK/tiny/Setup.ini"
setup_ini 5000 4000 >"$WORK/huge/Setup.ini"
run_sized "$WORK/sized" 640x480
run_sized "$WORK/tiny" 547x240
run_sized "$WORK/huge" 1280x1024
grep -q $'^0\r$' "$WORK/tiny/Setup.ini" || fail "the settings file was rewritten"
echo "PASS"
