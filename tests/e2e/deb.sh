#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes grallow_<version>_amd64.deb with its library
# dependencies computed, holding the same tree as `cmake --install` for /usr; unpacked into a
# folder of its own, its command starts the game, which finds its data there.
#   deb.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
BUILD=$1
(cd "$WORK" && cpack -G DEB -B "$WORK/pkg" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
shopt -s nullglob
debs=("$WORK"/pkg/grallow_*_amd64.deb)
[ ${#debs[@]} = 1 ] || fail "cpack made ${#debs[@]} packages named grallow_<version>_amd64.deb: $(ls "$WORK/pkg")"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "grallow_${version}_amd64.deb" ] || fail "the package $deb is not named for version $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libassimp5 libepoxy0 fonts-liberation2; do
  [[ $depends =~ (^|, )$library( |,|$) ]] || fail "the package does not depend on $library"
done

# The same files as an install for /usr.
dpkg-deb -x "$deb" "$WORK/root"
DESTDIR="$WORK/staged" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" || fail "install failed"
diff <(cd "$WORK/staged" && find . | sort) <(cd "$WORK/root" && find . | sort) >"$WORK/diff" ||
  fail "the package and the install differ: $(cat "$WORK/diff")"
check_installed "$WORK/root/usr" /usr

start_x
export HOME="$WORK/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME" "$WORK/here"
play_once "$WORK/root/usr/bin/grallow" "$WORK/here"
[ -f "$HOME/.config/grallow/Setup.ini" ] || fail "the packaged game did not play in \$HOME/.config/grallow"
echo "PASS ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
