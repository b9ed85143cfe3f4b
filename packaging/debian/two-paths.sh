#!/usr/bin/env bash
# Builds the Debian package twice, with dpkg-buildpackage, from copies of the source tree in two
# folders of different names and depths, and checks that the two packages are the same bytes
# (nothing of either folder's path gets into the program or the package). Then lintian --pedantic
# on the first build's .changes: no error, no warning, no hardening tag. Prints the package's
# SHA-256, its size and each build's time. The copies are the tree's files that git knows of (and
# new ones it does not ignore), as committed or not.
#   two-paths.sh [JOBS]    (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "two-paths.sh: $*" >&2
  exit 1
}

debs=()
# No space in either: dpkg-buildflags puts the folder in -ffile-prefix-map, which a space splits.
for folder in "$work/a/grallow" "$work/second-build/deeper/grallow-src"; do
  mkdir -p "$folder"
  git ls-files -co --exclude-standard -z | tar --null -T - -cf - | tar -xf - -C "$folder"
  start=$(date +%s)
  (cd "$folder" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$folder.log" 2>&1 ||
    fail "dpkg-buildpackage in $folder failed: $(tail -n 20 "$folder.log")"
  echo "built in $folder: $(($(date +%s) - start)) s"
  debs+=("$(compgen -G "$(dirname "$folder")/grallow_*.deb")")
done
cmp "${debs[0]}" "${debs[1]}" || fail "the two packages differ: ${debs[*]}"
echo "the same package: $(basename "${debs[0]}"), $(stat -c %s "${debs[0]}") bytes, sha256 $(sha256sum "${debs[0]}" | cut -d' ' -f1)"

changes=$(compgen -G "$work/a/grallow_*.changes")
lintian --pedantic --display-info --fail-on error,warning "$changes" >"$work/lintian.log" 2>"$work/lintian.err" ||
  fail "lintian: $(cat "$work/lintian.log" "$work/lintian.err")"
! grep hardening "$work/lintian.log" || fail "lintian finds the hardening incomplete"
echo "lintian --pedantic on the .changes: no error, warning or hardening tag"
sed 's/^/  /' "$work/lintian.log"
