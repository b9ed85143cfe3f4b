#!/usr/bin/env bash
# The game natively under Wayland (SDL_VIDEODRIVER=wayland), on a compositor with a seat: sway's
# headless backend, a virtual keyboard (wtype) and a virtual mouse (grallow_virtual_pointer). It
# starts without a word of falling back, draws, walks on the keys, turns on the relative mouse,
# and Esc ends it with status 0. (It plays with --no-auto-pause: see below.)
#   sway.sh GAME_EXECUTABLE VIRTUAL_POINTER
source "$(dirname "$0")/lib.sh"
EXE=$1
POINTER=$2
start_sway
unset DISPLAY
export SDL_VIDEODRIVER=wayland

# The devices live for the whole test: SDL takes a keyboard and a mouse when the seat gains them.
wtype -s 3600000 &
HELPER_PIDS+=($!)
mkfifo "$WORK/mouse"
"$POINTER" <"$WORK/mouse" >"$WORK/pointer.out" 2>&1 &
HELPER_PIDS+=($!)
exec 7>"$WORK/mouse"
for _ in $(seq 1 100); do
  grep -q ready "$WORK/pointer.out" && break
  sleep 0.05
done
grep -q ready "$WORK/pointer.out" || fail "no virtual pointer: $(cat "$WORK/pointer.out")"

hold_key() {
  wtype -P "$1" -s "$(python3 -c "print(round($2 * 1000))")" -p "$1"
}
move_mouse() {
  echo "move $1 $2" >&7
}
# shot GEOMETRY FILE: that part of the output (sway's "x,y wxh"), as binary PPM.
shot() {
  grim -t ppm -g "$1" "$2"
}

# sway_window REGEX: the content's geometry of the game's window once its title matches.
sway_window() {
  local geometry
  for _ in $(seq 1 400); do
    geometry=$(swaymsg -t get_tree | python3 -c '
import json, re, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("app_id") == "io.github.grallow.Grallow" and re.search(sys.argv[1], node.get("name") or ""):
        r, w = node["rect"], node["window_rect"]
        print("%d,%d %dx%d" % (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]))
' "$1")
    if [ -n "$geometry" ]; then
      echo "$geometry"
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed; stderr: $(cat "$WORK/stderr")"
    sleep 0.1
  done
  fail "no window \"$1\" of the game; stderr: $(cat "$WORK/stderr")"
}

# Each wtype run brings a keyboard of its own and takes it away again, which the game takes for
# the focus leaving: it would pause until P. A player's keyboard stays, so the test plays on.
printf '#!/bin/sh\nexec "%s" --no-auto-pause "$@"\n' "$EXE" >"$WORK/game"
chmod +x "$WORK/game"
start_game "$WORK/game"
window=$(sway_window '^kelmar FPS: [0-9]+$')
echo "the game's window: $window"
[ "${window#* }" = 800x600 ] || fail "the window is $window, not 800 x 600"
# The pointer enters the window, so its motion goes to the game.
swaymsg seat seat0 cursor set 640 512 >/dev/null
move_mouse 1 0
sleep 1
shot "$window" "$WORK/a.ppm"
drawn_world "$WORK/a.ppm"
sleep 0.8
still=$(changed "$window" "$WORK/a.ppm" "$WORK/b.ppm")
echo "standing still: $still of the pixels changed"
walk_and_turn "$window" "$WORK/b.ppm" "$still"

wtype -k Escape
wait_game
[ "$RC" = 0 ] || fail "Esc ended the game with status $RC: $(cat "$WORK/stderr")"
grep -q "offers no seat" "$WORK/stderr" && fail "the game fell back from Wayland: $(cat "$WORK/stderr")"
echo "PASS"
