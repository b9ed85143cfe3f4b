#!/usr/bin/env bash
# The game under a headless Wayland compositor without a seat (weston's headless backend): through
# XWayland, the default, it starts, draws and ends with status 0 on SIGTERM. Asked for Wayland
# natively (SDL_VIDEODRIVER=wayland), where SDL 2 would crash on the missing seat, the game says
# why and plays through XWayland instead; without an X display it refuses with that reason and
# status 1. Keys and the mouse cannot be checked here: weston's X window manager gives the focus
# only through a seat, and takes back what xdotool sets (sway.sh checks them).
#   weston.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_weston
export DISPLAY=$XWAYLAND_DISPLAY
notice="offers no seat (no keyboard, no mouse), which SDL's Wayland driver cannot start without"

# play_here: the game's window shows the world, then SIGTERM ends it like Esc.
play_here() {
  local id
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  sleep 0.5
  shot "$id" "$WORK/a.ppm"
  drawn_world "$WORK/a.ppm"
  kill -TERM "$GAME_PID"
  wait_game
  [ "$RC" = 0 ] || fail "SIGTERM ended the game with status $RC: $(cat "$WORK/stderr")"
}

echo "through XWayland ($DISPLAY), SDL's default driver:"
start_game "$EXE"
play_here
grep -q "$notice" "$WORK/stderr" && fail "the default start spoke of Wayland: $(cat "$WORK/stderr")"

echo "SDL_VIDEODRIVER=wayland, the compositor without a seat:"
SDL_VIDEODRIVER=wayland start_game "$EXE"
play_here
grep -q "$notice: playing through X11 (DISPLAY=\"$DISPLAY\") instead" "$WORK/stderr" ||
  fail "no word of the fallback to X11: $(cat "$WORK/stderr")"

echo "SDL_VIDEODRIVER=wayland without an X display:"
DISPLAY= SDL_VIDEODRIVER=wayland start_game "$EXE"
wait_game
[ "$RC" = 1 ] || fail "the start ended with status $RC, not 1: $(cat "$WORK/stderr")"
grep -q "$notice, and there is no X display to play on instead" "$WORK/stderr" ||
  fail "the refusal does not say why: $(cat "$WORK/stderr")"
echo "PASS"
