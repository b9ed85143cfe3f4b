#!/usr/bin/env bash
# Seeing what hurts you, in the real window: the recorded bite (tests/replay/fixtures/bite.rec)
# replayed with sound captions on. The dinosaur's footfalls are marked at the edge of the view
# before it comes; when it bites, from in front, the top edge of the view flashes red, and only
# then: the health figure falls with the status bar's next tick. Without the setting no caption
# shows.
#   cues.sh GAME_EXECUTABLE BITE_RECORDING
source "$(dirname "$0")/lib.sh"
EXE=$1
REC=$2
start_x

health() { import -window "$1" -crop 44x17+96+8 +repage -depth 8 "ppm:$2"; }

# replay NAME CONTROLS: replays the bite with Controls.ini holding CONTROLS until the first flash
# (or 50 s); leaves the flash's side in FLASH and the number of pictures with a caption in
# CAPTIONED.
replay() {
  local name=$1 id started
  mkdir -p "$WORK/$name"
  printf '%s\n' "$2" >"$WORK/$name/Controls.ini"
  start_game "$EXE" "$WORK/$name" --replay "$REC"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
  health "$id" "$WORK/health-start.ppm"
  FLASH=none
  CAPTIONED=0
  started=$SECONDS
  while [ $((SECONDS - started)) -lt 50 ]; do
    shot "$id" "$WORK/now.ppm"
    read -r FLASH captions < <(pixels cues "$WORK/now.ppm")
    if [ "$captions" -gt 0 ]; then CAPTIONED=$((CAPTIONED + 1)); fi
    if [ "$FLASH" != none ]; then
      # The bar shows the stats at each 300 ms tick: the fallen figure follows within a tick,
      # while the flash (2/3 s) is still up.
      local bitten=
      for _ in 1 2 3 4 5 6 7 8; do
        health "$id" "$WORK/health-now.ppm"
        if holds "$(pixels diff "$WORK/health-start.ppm" "$WORK/health-now.ppm") > 0.02"; then
          bitten=1
          break
        fi
        sleep 0.1
      done
      [ -n "$bitten" ] || fail "$name: the view flashed ($FLASH) with no bite"
      break
    fi
    sleep 0.05
  done
  echo "$name: flash $FLASH after about $((SECONDS - started)) s, $CAPTIONED pictures with a caption"
  kill "$GAME_PID"
  wait_game
}

replay captions 'sound_captions = true'
[ "$FLASH" = front ] || fail "the bite from in front flashed \"$FLASH\""
holds "$CAPTIONED > 0" || fail "no caption marked the dinosaur's footfalls"

replay plain ''
[ "$FLASH" = front ] || fail "without captions the bite flashed \"$FLASH\""
[ "$CAPTIONED" = 0 ] || fail "captions showed without sound_captions"
echo "the bite flashes on its side; the captions come when asked for"
