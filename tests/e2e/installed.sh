#!/usr/bin/env bash
# The installed game, in two prefixes (one with a space and a $ in its path): each tree is
# complete, its desktop entry and metainfo validate and name the command and the icon in that
# prefix; the command answers --help and --version, refuses other options with one line and status 2, and
# plays in ${XDG_CONFIG_HOME:-~/.config}/grallow (made when missing), not in the folder it is
# started from, also with a recording named from that folder.
#   installed.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
BUILD=$1
start_x
mkdir -p "$WORK/here"
unset XDG_CONFIG_HOME

n=0
for prefix in "$WORK/prefix one \$HOME" "$WORK/games"; do
  n=$((n + 1))
  cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" || fail "install failed: $(cat "$WORK/install.log")"
  check_installed "$prefix" "$prefix"
  command=$(desktop_value "$prefix/share/applications/io.github.grallow.Grallow.desktop" Exec)

  "$command" --version >"$WORK/out" 2>"$WORK/err" || fail "--version ended with status $?"
  grep -qx 'grallow [0-9]*\.[0-9]*\.[0-9]*' "$WORK/out" && [ ! -s "$WORK/err" ] || fail "--version printed: $(cat "$WORK/out" "$WORK/err")"
  "$command" --help >"$WORK/out" 2>"$WORK/err" || fail "--help ended with status $?"
  grep -q '^Usage: grallow' "$WORK/out" && [ ! -s "$WORK/err" ] || fail "--help printed: $(cat "$WORK/out" "$WORK/err")"
  rc=0
  "$command" --fullscreen >"$WORK/out" 2>"$WORK/err" || rc=$?
  [ "$rc" = 2 ] && [ ! -s "$WORK/out" ] &&
    [ "$(cat "$WORK/err")" = "grallow: unknown option '--fullscreen' (try 'grallow --help')" ] ||
    fail "an unknown option gave status $rc, stdout: $(cat "$WORK/out"), stderr: $(cat "$WORK/err")"

  # A private home without a config folder: the game makes it and plays there.
  export HOME="$WORK/home$n"
  mkdir -p "$HOME"
  [ -d "$HOME/.config" ] && fail "the fresh home has a config folder already"
  play_once "$command" "$WORK/here"
  [ -f "$HOME/.config/grallow/Setup.ini" ] || fail "Setup.ini is not in \$HOME/.config/grallow"
  [ ! -e "$WORK/here/Setup.ini" ] || fail "the installed command wrote Setup.ini where it was started"
done

# XDG_CONFIG_HOME wins over the home folder.
export XDG_CONFIG_HOME="$WORK/config"
play_once "$WORK/games/bin/grallow" "$WORK/here"
[ -f "$XDG_CONFIG_HOME/grallow/Setup.ini" ] || fail "the command did not play in \$XDG_CONFIG_HOME/grallow"
[ ! -e "$WORK/here/Setup.ini" ] || fail "the command wrote Setup.ini where it was started"

# A recording named from where the player stands is written and read there; the game still plays
# in the settings folder.
play_once "$WORK/games/bin/grallow" "$WORK/here" --seed=5 --record="my game.rec"
[ -s "$WORK/here/my game.rec" ] || fail "the recording is not where the player stood"
[ ! -e "$WORK/here/Setup.ini" ] || fail "--record wrote Setup.ini where it was started"
(cd "$WORK/here" && "$WORK/games/bin/grallow" --replay "my game.rec" --check >"$WORK/out") ||
  fail "--replay --check of a relative file: status $?"
grep -q -E '^[0-9a-f]{16} [0-9]+ steps, 1 games$' "$WORK/out" || fail "--check printed $(cat "$WORK/out")"

# A relative one is ignored (it would follow the folder the game is started from): the home's.
rm -f "$HOME/.config/grallow/Setup.ini"
export XDG_CONFIG_HOME=relative-config
play_once "$WORK/games/bin/grallow" "$WORK/here"
[ -f "$HOME/.config/grallow/Setup.ini" ] || fail "with a relative XDG_CONFIG_HOME the command did not play in ~/.config/grallow"
[ ! -e "$WORK/here/relative-config" ] && [ ! -e "$WORK/here/Setup.ini" ] ||
  fail "a relative XDG_CONFIG_HOME was used: $(ls -A "$WORK/here")"

# HOME unset (a service, env -i): the password entry's home, never the filesystem's root. A
# getent of our own stands for the password database, so the real home is not touched.
mkdir -p "$WORK/fakebin" "$WORK/pwhome"
printf '#!/bin/sh\necho "player:x:%s:%s::%s:/bin/sh"\n' "$(id -u)" "$(id -g)" "$WORK/pwhome" >"$WORK/fakebin/getent"
chmod +x "$WORK/fakebin/getent"
saved_home=$HOME
saved_path=$PATH
unset HOME XDG_CONFIG_HOME
export PATH="$WORK/fakebin:$PATH"
play_once "$WORK/games/bin/grallow" "$WORK/here"
export HOME=$saved_home PATH=$saved_path
[ -f "$WORK/pwhome/.config/grallow/Setup.ini" ] || fail "with HOME unset the command did not play in the password entry's home"
[ ! -e /.config/grallow ] || fail "with HOME unset the command made /.config/grallow"
echo "PASS"
