#!/usr/bin/env bash
# Played as a player would: keys sent through the X server walk the hero, the mouse turns the
# view, Enter does nothing while the hero lives, nothing moves while another window has the
# focus, the status bar shows its captions, and Esc ends the game with status 0.
#   play.sh GAME_EXECUTABLE OUTPUT_FOLDER (the status-bar screenshot is left there)
source "$(dirname "$0")/lib.sh"
EXE=$1
OUT=$2
mkdir -p "$OUT"
start_x
start_game "$EXE"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
focus "$id"
sleep 1

# Standing still sets the baseline: only the dinosaur and the flare move on their own.
shot "$id" "$WORK/a.ppm"
sleep 0.8
still=$(changed "$id" "$WORK/a.ppm" "$WORK/b.ppm")
echo "standing still: $still of the pixels changed"

# Enter starts a new game only after the end: while the hero lives it changes nothing.
xdotool key Return
sleep 0.8
enter=$(changed "$id" "$WORK/b.ppm" "$WORK/enter.ppm")
echo "Enter while alive: $enter changed"
holds "$enter < $still + 0.05" || fail "Enter before the end changed the picture ($enter; standing still: $still)"
cp "$WORK/enter.ppm" "$WORK/b.ppm"

# The walking keys and the mouse move the view.
walk_and_turn "$id" "$WORK/b.ppm" "$still"

# Without the focus, keys and mouse do nothing (the root window takes the keyboard).
root=$(xdotool search --maxdepth 0 --class '' | head -n1)
xdotool windowfocus --sync "$root"
sleep 0.5
shot "$id" "$WORK/away1.ppm"
xdotool keydown w keydown a
sleep 0.8
xdotool keyup w keyup a
sleep 0.2
keys=$(changed "$id" "$WORK/away1.ppm" "$WORK/away2.ppm")
xdotool mousemove_relative -- 150 80
sleep 0.5
mouse=$(changed "$id" "$WORK/away2.ppm" "$WORK/away3.ppm")
echo "without the focus: keys changed $keys, the mouse $mouse of the picture"
holds "$keys < 0.1 and $mouse < 0.1" || fail "input without the focus moved the view"

# The status bar: the captions in their colours on the button face, the minutes at the right.
import -window "$id" "png:$OUT/statusbar.png"
shot "$id" "$WORK/bar.ppm"
face=$(pixels count "$WORK/bar.ppm" 0 0 800 33 240 240 240 6)
health=$(pixels count "$WORK/bar.ppm" 16 8 75 17 128 0 0 50)
water=$(pixels count "$WORK/bar.ppm" 224 8 45 17 0 0 255 70)
strength=$(pixels count "$WORK/bar.ppm" 304 8 45 17 128 128 0 50)
minutes=$(pixels count "$WORK/bar.ppm" 640 8 80 17 0 0 0 60)
echo "bar: face $face, health $health, water $water, strength $strength, minutes $minutes pixels"
[ "$face" -gt 16000 ] || fail "the status bar is not the button face colour"
[ "$health" -gt 20 ] && [ "$water" -gt 20 ] && [ "$strength" -gt 20 ] && [ "$minutes" -gt 20 ] ||
  fail "a caption of the status bar is missing"

focus "$id"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "Esc ended the game with status $RC"
echo "PASS (status bar picture: $OUT/statusbar.png)"
