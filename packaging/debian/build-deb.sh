#!/usr/bin/env bash
# Makes the Debian package grallow_<version>-<revision>_<arch>.deb from a built folder, with the
# plain Debian tools: the install component `debian` (Debian's games paths, the copyright and the
# changelog) into a staging root, stripped as dh_strip does (unless DEB_BUILD_OPTIONS says
# nostrip), the library dependencies from dpkg-shlibdeps, the control file from dpkg-gencontrol
# (debian/control and debian/changelog of the source tree), then dpkg-deb. Prints the package's
# path. debian/rules runs it with FILES_LIST debian/files, where dpkg-buildpackage looks for what
# was built; without it that list is left in the staging folder.
#   build-deb.sh BUILD_FOLDER [OUTPUT_FOLDER [FILES_LIST]]
set -euo pipefail

usage="usage: build-deb.sh BUILD_FOLDER [OUTPUT_FOLDER [FILES_LIST]]"
debian=$(cd "$(dirname "$0")/../../debian" && pwd)
build=$(cd "${1:?$usage}" && pwd)
out=${2:-$build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
files=
if [ -n "${3:-}" ]; then files=$(cd "$(dirname "$3")" && pwd)/$(basename "$3"); fi

fail() {
  echo "build-deb.sh: $*" >&2
  exit 1
}

release="$build/packaging/debian/release"
[ -f "$release" ] || fail "$build is not a configured build folder of the game (no $release)"
version=$(sed -n 's/^version=//p' "$release")
date=$(sed -n 's/^date=//p' "$release")

# The changelog's top entry is this release.
debian_version=$(dpkg-parsechangelog -l "$debian/changelog" -SVersion)
[ "${debian_version%-*}" = "$version" ] ||
  fail "debian/changelog's top entry is $debian_version, not a revision of $version: add an entry"
timestamp=$(dpkg-parsechangelog -l "$debian/changelog" -STimestamp)
[ "$(date -u -d "@$timestamp" +%F)" = "$date" ] ||
  fail "debian/changelog's top entry is dated $(date -u -d "@$timestamp" +%F), the release $date"
# Every file in the package carries the release's time, so the same sources give the same package.
export SOURCE_DATE_EPOCH=$timestamp

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root="$stage/root"
cmake --build "$build" --target grallow grallow_packaging_files >"$stage/build.log" 2>&1 ||
  fail "the build failed: $(cat "$stage/build.log")"
DESTDIR="$root" cmake --install "$build" --component debian --prefix /usr >"$stage/install.log" ||
  fail "the install failed: $(cat "$stage/install.log")"

exe="$root/usr/lib/games/grallow/grallow"
case " ${DEB_BUILD_OPTIONS:-} " in
  *" nostrip "*) ;;
  *) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$exe" ;;
esac
# Modes as Debian wants them, whatever the umask of the build was.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$exe" "$root/usr/games/grallow"

# dpkg-shlibdeps and dpkg-gencontrol read debian/ below the folder they run in.
mkdir -p "$stage/debian"
cp "$debian/control" "$debian/changelog" "$stage/debian/"
(
  cd "$stage"
  dpkg-shlibdeps -Tdebian/substvars -e"$exe" 2>"$stage/shlibdeps.log" ||
    fail "dpkg-shlibdeps failed: $(cat "$stage/shlibdeps.log")"
  mkdir -p "$root/DEBIAN"
  dpkg-gencontrol -pgrallow -P"$root" -f"${files:-debian/files}" 2>"$stage/gencontrol.log" ||
    fail "dpkg-gencontrol failed: $(cat "$stage/gencontrol.log")"
)
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

arch=$(sed -n 's/^Architecture: //p' "$root/DEBIAN/control")
deb="$out/grallow_${debian_version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
