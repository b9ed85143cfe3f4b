#!/bin/sh
# Started from the desktop entry: plays in the user's config folder, so Setup.ini lands there
# and not in the home folder. The game lies beside this script.
here=$(dirname "$(readlink -f "$0")")
dir="${XDG_CONFIG_HOME:-$HOME/.config}/grallow"
mkdir -p "$dir" && cd "$dir" || exit 1
exec "$here/grallow" "$@"
