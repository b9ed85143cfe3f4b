#!/usr/bin/env bash
# Builds the game, its data and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) into the folder given (default: build-asan) and runs every test there. Fails on a
# failed test and on any sanitizer report. The folder also gets the fuzz targets (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build-asan}
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRALLOW_SANITIZE=ON -DGRALLOW_FUZZ=ON
elif ! grep -qx 'GRALLOW_SANITIZE:BOOL=ON' "$dir/CMakeCache.txt"; then
  echo "$dir is not a sanitized build folder (GRALLOW_SANITIZE is off)" >&2
  exit 1
fi
cmake --build "$dir" -j "$(nproc)"

status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" ||
  status=$?

# A report ends its process with status 23, which fails the test; the log is searched as well for
# a report from a process whose status no test looks at.
log="$dir/Testing/Temporary/LastTest.log"
reports='^==[0-9]+==(ERROR|WARNING): |: runtime error: '
if [ -f "$log" ] && grep -Eq "$reports" "$log"; then
  echo "sanitizer reports in $log:" >&2
  grep -E "$reports" "$log" >&2
  status=1
fi
exit "$status"
