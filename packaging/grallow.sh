#!/bin/sh
# The installed command, also started by the desktop entry: plays in the user's config folder, so
# Setup.ini lands there whatever folder the player stands in. The game lies in ../lib/grallow.
game="$(dirname "$(readlink -f "$0")")/../lib/grallow/grallow"
# Options that play (--seed, --record, --replay) play in that folder too, their files named from
# where the player stands; the others (--help, --version, mistakes) only print and end: no folder
# is made for them.
plays=
for arg in "$@"; do
  case $arg in --seed | --record | --replay) plays=1 ;; esac
done
if [ $# -gt 0 ] && [ -z "$plays" ]; then exec "$game" "$@"; fi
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
      ;;
  esac
  set -- "$@" "$arg"
  prev=$arg
  n=$((n - 1))
done
dir="${XDG_CONFIG_HOME:-$HOME/.config}/grallow"
if ! mkdir -p "$dir" || ! cd "$dir"; then
  echo "grallow: cannot play in the settings folder $dir" >&2
  exit 1
fi
exec "$game" "$@"
