#!/usr/bin/env bash
# The package of this build folder tried on a bare Debian 12 root (packaging/debian/fresh-root.sh):
# installed by apt with its Depends alone, it plays. Skipped, with the reason on one line, where
# the root cannot be made (not root, no debootstrap, the package mirror does not answer). ctest
# shows no output of a skipped test, so that line also goes to BUILD_FOLDER/e2e/FreshRoot.skipped,
# which scripts/test.sh prints.
#   freshroot.sh BUILD_FOLDER
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
skipped="$1/e2e/FreshRoot.skipped"
mkdir -p "$1/e2e"
rm -f "$skipped"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb=$(bash "$source_tree/packaging/debian/build-deb.sh" "$1" "$out" 2>"$out/build-deb.log") ||
  { echo "FAIL: build-deb.sh failed: $(cat "$out/build-deb.log")" >&2; exit 1; }
rc=0
bash "$source_tree/packaging/debian/fresh-root.sh" "$deb" | tee "$out/said" || rc=$?
if [ "$rc" = 77 ]; then echo "e2e.FreshRoot skipped: $(sed 's/^SKIP: //' "$out/said")" >"$skipped"; fi
exit "$rc"
