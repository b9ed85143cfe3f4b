#!/usr/bin/env bash
# The Debian package as a packager checks it: packaging/debian/build-deb.sh makes
# grallow_<version>-<revision>_amd64.deb with its library dependencies computed; lintian finds
# no error and no warning (pedantic and info tags are printed); dpkg installs it into a throwaway
# root with Debian's games paths, its manual page renders without a warning, its command plays
# and finds the data in /usr/share/games/grallow, under X and under Wayland, and every library it
# loads comes from a package its Depends or Recommends bring (tests/e2e/runtime_libs.py); dpkg
# removes it again without a trace.
#   deb.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
BUILD=$1
SOURCE=$(cd "$E2E_DIR/../.." && pwd)

# The source package builds with what the one package list installs: its Build-Depends are the
# `play` set, build-essential aside.
build_depends=$(sed -n '/^Build-Depends:/,/^[^ #]/{s/^Build-Depends://;/^[^ ]/d;p}' "$SOURCE/debian/control" |
  tr ',' '\n' | sed 's/(.*)//;s/ //g;/^$/d' | sort)
listed=$(bash "$SOURCE/scripts/install-deps.sh" --list play | grep -vx build-essential | sort)
[ "$build_depends" = "$listed" ] ||
  fail "debian/control's Build-Depends and install-deps.sh's play set differ: $(diff <(echo "$build_depends") <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"

deb=$(bash "$SOURCE/packaging/debian/build-deb.sh" "$BUILD" "$WORK/pkg" 2>"$WORK/build-deb.log") ||
  fail "build-deb.sh failed: $(cat "$WORK/build-deb.log")"
version=$(dpkg-deb -f "$deb" Version)
[ "$deb" = "$WORK/pkg/grallow_${version}_amd64.deb" ] || fail "the package $deb is not named for version $version"
[ "grallow ${version%-*}" = "$("$BUILD/grallow" --version)" ] || fail "the package's version $version is not the game's"
for field in "Section: games" "Priority: optional" "Package: grallow"; do
  dpkg-deb -f "$deb" "${field%%:*}" | grep -qx "${field#*: }" || fail "the control file has no \"$field\""
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# libGL and libEGL are opened at run time by SDL and libepoxy, so dpkg-shlibdeps cannot see them.
for library in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libassimp5 libepoxy0 libopenal1 fonts-liberation2 \
  libgl1 libegl1; do
  [[ $depends =~ (^|, )$library( |,|$) ]] || fail "the package does not depend on $library"
done
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# lintian as root says so on stderr; that is not a finding.
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>"$WORK/lintian.err" ||
  fail "lintian: $(cat "$WORK/lintian.log" "$WORK/lintian.err")"
echo "lintian (errors and warnings fail; pedantic and info shown):"
sed 's/^/  /' "$WORK/lintian.log"

# A throwaway root with an empty dpkg database. The package has no maintainer scripts, so nothing
# runs inside it; its dependencies are this machine's, not the root's.
root="$WORK/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
export PATH="$PATH:/usr/sbin:/sbin"  # dpkg looks for ldconfig and start-stop-daemon
dpkg_root() { dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@"; }
dpkg_root -i "$deb" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"

check_installed "$root/usr" /usr games lib/games/grallow share/games/grallow
[ ! -e "$root/usr/bin" ] && [ ! -e "$root/usr/lib/grallow" ] || fail "the package has files outside the games paths"
[ "$(readlink "$root/usr/lib/games/grallow/Data")" = ../../../share/games/grallow ] || fail "Data is not a link to the data"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/usr/share/doc/grallow/copyright" ||
  fail "the copyright file is not machine-readable"
zcat "$root/usr/share/doc/grallow/changelog.Debian.gz" | head -n1 | grep -q "^grallow ($version) " ||
  fail "changelog.Debian.gz does not start with this version"

# The manual page: no warning from groff, none from man.
page="$root/usr/share/man/man6/grallow.6.gz"
zcat "$page" >"$WORK/grallow.6"
for device in ps utf8; do
  groff -ww -z -man -T"$device" "$WORK/grallow.6" 2>"$WORK/groff.log" && [ ! -s "$WORK/groff.log" ] ||
    fail "groff -T$device: $(cat "$WORK/groff.log")"
done
MANWIDTH=80 man --warnings -l "$page" >"$WORK/man.txt" 2>"$WORK/man.log" && [ ! -s "$WORK/man.log" ] ||
  fail "man --warnings: $(cat "$WORK/man.log")"
grep -q '^NAME' "$WORK/man.txt" && grep -q 'EXIT STATUS' "$WORK/man.txt" || fail "the manual page lacks its sections"

# The packaged game plays, under X and natively under Wayland with libdecor's decorations (sway
# draws its own, so SDL is asked to prefer libdecor's); what it has loaded once it draws is kept.
start_x
export HOME="$WORK/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME" "$WORK/here"
start_game "$root/usr/games/grallow" "$WORK/here"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
cp "/proc/$GAME_PID/maps" "$WORK/maps.x11"
# The window's class is the desktop entry's id (and its StartupWMClass: check_installed).
app_id=io.github.grallow.Grallow
[ "$(xprop -id "$id" WM_CLASS)" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] ||
  fail "the window's class is not the desktop id: $(xprop -id "$id" WM_CLASS)"
focus "$id"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "the packaged game ended with status $RC: $(cat "$WORK/stderr")"
[ -f "$HOME/.config/grallow/Setup.ini" ] || fail "the packaged game did not play in \$HOME/.config/grallow"
maps=("$WORK/maps.x11")
if command -v sway >/dev/null; then
  start_sway
  x_display=$DISPLAY
  unset DISPLAY
  export SDL_VIDEODRIVER=wayland SDL_VIDEO_WAYLAND_PREFER_LIBDECOR=1
  start_game "$root/usr/games/grallow" "$WORK/here"
  for _ in $(seq 1 150); do
    swaymsg -t get_tree | grep -q '"name": "kelmar FPS: [0-9]*"' && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the packaged game ended under Wayland: $(cat "$WORK/stderr")"
    sleep 0.1
  done
  swaymsg -t get_tree | grep -q '"name": "kelmar FPS: [0-9]*"' || fail "no window under Wayland: $(cat "$WORK/stderr")"
  cp "/proc/$GAME_PID/maps" "$WORK/maps.wayland"
  swaymsg -t get_tree | grep -q "\"app_id\": \"$app_id\"" || fail "the window's Wayland app id is not the desktop id"
  kill -TERM "$GAME_PID"
  wait_game
  [ "$RC" = 0 ] || fail "SIGTERM ended the packaged game under Wayland with status $RC: $(cat "$WORK/stderr")"
  unset SDL_VIDEODRIVER SDL_VIDEO_WAYLAND_PREFER_LIBDECOR
  export DISPLAY=$x_display
  maps+=("$WORK/maps.wayland")
else
  echo "sway missing: the libraries loaded natively under Wayland are not checked"
fi
# Every library it loaded comes with the package's Depends or Recommends.
python3 "$E2E_DIR/runtime_libs.py" "$deb" "${maps[@]}" >"$WORK/libs.log" 2>&1 || fail "$(cat "$WORK/libs.log")"
grep -q 'libGL\.so.*(Depends)' "$WORK/libs.log" && grep -q 'libEGL\.so.*(Depends)' "$WORK/libs.log" ||
  fail "the game loaded no libGL or libEGL: $(cat "$WORK/libs.log")"
if [ ${#maps[@]} = 2 ]; then
  grep -q 'libdecor/plugins-1/.*(Recommends)' "$WORK/libs.log" || fail "no libdecor plugin loaded: $(cat "$WORK/libs.log")"
fi
echo "$(wc -l <"$WORK/libs.log") libraries loaded, each from a package the Depends or Recommends bring"

installed_kib=$(du -sk "$root/usr" | cut -f1)
dpkg_root -r grallow >"$WORK/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$WORK/dpkg.log")"
left=$(find "$root/usr" -mindepth 1 2>/dev/null || true)
[ -z "$left" ] || fail "dpkg -r left: $left"
echo "PASS ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, $installed_kib KiB installed, removed cleanly)"
