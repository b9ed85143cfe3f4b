#!/bin/sh
# The installed command, also started by the desktop entry: plays in the user's config folder, so
# Setup.ini lands there whatever folder the player stands in. The game lies in ../lib/grallow.
game="$(dirname "$(readlink -f "$0")")/../lib/grallow/grallow"
# Options other than the game's own switches (--help, --version, or a mistake) only print and
# end: no folder is made for them.
for arg in "$@"; do
  case "$arg" in
    --gentle | --no-auto-pause) ;;
    *) exec "$game" "$@" ;;
  esac
done
dir="${XDG_CONFIG_HOME:-$HOME/.config}/grallow"
if ! mkdir -p "$dir" || ! cd "$dir"; then
  echo "grallow: cannot play in the settings folder $dir" >&2
  exit 1
fi
# Tells the game it runs installed: its best time goes to the data home, not the settings folder.
GRALLOW_INSTALLED=1 exec "$game" "$@"
