#!/bin/sh
# The installed command, also started by the desktop entry: plays in the user's config folder, so
# Setup.ini lands there whatever folder the player stands in. The game lies in ../lib/grallow.
game="$(dirname "$(readlink -f "$0")")/../lib/grallow/grallow"
# Options (--help, --version) only print and end: no folder is made for them.
if [ $# -gt 0 ]; then exec "$game" "$@"; fi
# A relative XDG_CONFIG_HOME is ignored, as the XDG rules say: it would follow the current folder.
case ${XDG_CONFIG_HOME:-} in
  /*) config=$XDG_CONFIG_HOME ;;
  *) config=$HOME/.config ;;
esac
dir="$config/grallow"
if ! mkdir -p "$dir" || ! cd "$dir"; then
  echo "grallow: cannot play in the settings folder $dir" >&2
  exit 1
fi
exec "$game"
