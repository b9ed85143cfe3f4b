#!/usr/bin/env bash
# The installed game: through the link in bin/ it keeps the starting folder for Setup.ini and
# finds its data in lib/grallow/; the desktop entry's launcher plays in the config folder,
# making it when missing.
#   installed.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
BUILD=$1
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || fail "install failed: $(cat "$WORK/install.log")"
[ -x "$PREFIX/lib/grallow/grallow" ] && [ -d "$PREFIX/lib/grallow/Data/Sky4" ] || fail "lib/grallow is incomplete"
[ "$(readlink "$PREFIX/bin/grallow")" = ../lib/grallow/grallow ] || fail "bin/grallow is not a link to lib/grallow"
grep -q '^Exec=.*/lib/grallow/grallow-desktop$' "$PREFIX/share/applications/grallow.desktop" ||
  fail "the desktop entry does not start the launcher"
[ -f "$PREFIX/share/icons/hicolor/scalable/apps/grallow.svg" ] || fail "no icon"
start_x

# play_once COMMAND DIR: starts COMMAND from DIR, waits for the first caption, quits with Esc.
play_once() {
  start_game "$1" "$2"
  local id
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  focus "$id"
  xdotool key Escape
  wait_game
  [ "$RC" = 0 ] || fail "$1 ended with status $RC: $(cat "$WORK/stderr")"
}

mkdir -p "$WORK/here"
play_once "$PREFIX/bin/grallow" "$WORK/here"
[ -f "$WORK/here/Setup.ini" ] || fail "started through bin/, Setup.ini is not in the starting folder"

export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$WORK/elsewhere"
play_once "$PREFIX/lib/grallow/grallow-desktop" "$WORK/elsewhere"
[ -f "$XDG_CONFIG_HOME/grallow/Setup.ini" ] || fail "the launcher did not play in \$XDG_CONFIG_HOME/grallow"
[ ! -e "$WORK/elsewhere/Setup.ini" ] || fail "the launcher wrote Setup.ini where it was started"
echo "PASS"
