#!/bin/sh
# The installed command, also started by the desktop entry: plays in the user's config folder, so
# Setup.ini lands there whatever folder the player stands in. The game lies in ../lib/grallow.
game="$(dirname "$(readlink -f "$0")")/../lib/grallow/grallow"
# The game's own switches play in that folder, a file after --record or --replay named from where
# the player stands. Anything else (--help, --version, or a mistake) only prints and ends: no
# folder is made for it.
plays=1
prev=
for arg in "$@"; do
  case $prev in
    --seed | --record | --replay) prev= ;;
    *)
      case $arg in
        --gentle | --no-auto-pause | --seed | --record | --replay | --check) ;;
        *) plays= ;;
      esac
      prev=$arg
      ;;
  esac
done
if [ -z "$plays" ]; then exec "$game" "$@"; fi
# The arguments again, a relative file after --record or --replay made absolute.
here=$(pwd)
prev=
n=$#
while [ "$n" -gt 0 ]; do
  arg=$1
  shift
  case $prev in
    --record | --replay)
      case $arg in /* | '') ;; *) arg="$here/$arg" ;; esac
      prev=
      ;;
    *) prev=$arg ;;
  esac
  set -- "$@" "$arg"
  n=$((n - 1))
done
dir="${XDG_CONFIG_HOME:-$HOME/.config}/grallow"
if ! mkdir -p "$dir" || ! cd "$dir"; then
  echo "grallow: cannot play in the settings folder $dir" >&2
  exit 1
fi
# Tells the game it runs installed: its best time goes to the data home, not the settings folder.
GRALLOW_INSTALLED=1 exec "$game" "$@"
