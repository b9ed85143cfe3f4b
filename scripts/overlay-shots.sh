#!/usr/bin/env bash
# Screenshots of the overlay's screens for docs/images, in both languages at 800 x 600 and at the
# smallest window, 547 x 240: the keys panel (F1), the pause screen, the start and settings
# screens, the dinosaur's footfalls captioned and then its bite's flash (the recorded bite
# replayed with sound captions on), a replay's end, and a game's end (waited for, a minute and a
# half or so each). Russian is NAME-SIZE.png, English NAME-en-SIZE.png. Names after OUT make only
# those screens. Needs the build's game, Xvfb, xdotool and ImageMagick (the test packages of
# install-deps.sh).
#   overlay-shots.sh [BUILD [OUT [NAME...]]]   (defaults: build, docs/images, every screen)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
OUT=${2:-docs/images}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
shift $(($# < 2 ? $# : 2))
ONLY=" $* "
source tests/e2e/lib.sh
EXE=$BUILD/grallow
BITE=$PWD/tests/replay/fixtures/bite.rec
start_x

# A Setup.ini of the default settings, written by the game itself; and a short recording.
mkdir -p "$WORK/first"
start_game "$EXE" "$WORK/first" --record "$WORK/short.rec" --seed 20261219
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
sleep 2
xdotool key Escape
wait_game

# shoot NAME LANGUAGE SIZE ARGS...: the game in LANGUAGE (ru, en) at SIZE (WxH) with ARGS; then the
# shell commands in $SETUP_STEPS, and the window's picture into OUT.
shoot() {
  local name=$1 language=$2 size=$3 dir file
  shift 3
  [ "$ONLY" = "  " ] || [[ $ONLY == *" $name "* ]] || return 0
  file=$name-$size.png
  [ "$language" = ru ] || file=$name-$language-$size.png
  dir="$WORK/$name-$language-$size"
  mkdir -p "$dir"
  sed -e "4s/.*/${size%x*}\r/" -e "6s/.*/${size#*x}\r/" "$WORK/first/Setup.ini" >"$dir/Setup.ini"
  printf 'language = %s\nsound_captions = true\n' "$language" >"$dir/Controls.ini"
  start_game "$EXE" "$dir" "$@"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
  focus "$id"
  eval "$SETUP_STEPS"
  import -window "$id" "png:$OUT/$file"
  kill "$GAME_PID" 2>/dev/null || true
  wait_game
  echo "$file"
}

# until_end: waits (at most 200 s) for the line under the bar that a game's end shows.
until_end() {
  local started=$SECONDS width
  width=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  while [ $((SECONDS - started)) -lt 200 ]; do
    shot "$id" "$WORK/now.ppm"
    holds "$(pixels count "$WORK/now.ppm" $((width / 2 - 80)) 42 160 22 240 240 240 2) > 2500" && return 0
    sleep 1
  done
}

# until_cue flash|caption: waits (at most 50 s) for the bite's flash, or for a sound caption.
until_cue() {
  local started=$SECONDS flash captions
  while [ $((SECONDS - started)) -lt 50 ]; do
    shot "$id" "$WORK/now.ppm"
    read -r flash captions < <(pixels cues "$WORK/now.ppm")
    if [ "$1" = flash ] && [ "$flash" != none ]; then return 0; fi
    if [ "$1" = caption ] && [ "$captions" -gt 0 ]; then return 0; fi
    sleep 0.05
  done
}
for language in ru en; do
  for size in 800x600 547x240; do
    SETUP_STEPS='xdotool key F1; sleep 0.6' shoot keys "$language" "$size" --seed 20261219
    SETUP_STEPS='xdotool key p; sleep 0.6' shoot pause "$language" "$size" --seed 20261219
    START_SCREEN=1 SETUP_STEPS='sleep 0.6' shoot start "$language" "$size" --seed 20261219
    START_SCREEN=1 SETUP_STEPS='xdotool key Right Return; sleep 0.6' shoot settings "$language" "$size" --seed 20261219
    SETUP_STEPS='sleep 4' shoot replay-end "$language" "$size" --replay "$WORK/short.rec"
    SETUP_STEPS='until_end' shoot end "$language" "$size" --seed 20261219
  done
  SETUP_STEPS='until_cue caption' shoot footfalls "$language" 800x600 --replay "$BITE"
  for size in 800x600 547x240; do
    SETUP_STEPS='until_cue flash' shoot bitten "$language" "$size" --replay "$BITE"
  done
done
