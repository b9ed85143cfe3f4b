#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game with its data and runs every test. The tests
# that open real windows run under a headless X server with Mesa's software GL. Then the same
# tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target
# for 30 s on its checked-in corpus.
# The sanitized build compiles while the first tests run, at the lowest priority: the end-to-end
# tests leave the cores idle while they wait on the game, and the build takes only that time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh build

mkdir -p build-asan
nice -n 19 bash scripts/test-sanitized.sh --build-only build-asan >build-asan/build.log 2>&1 &
sanitized_build=$!
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build --output-on-failure -j "$(nproc)" ||
  status=$?
build_status=0
wait "$sanitized_build" || build_status=$?
cat build-asan/build.log
[ "$status" = 0 ] || exit "$status"
[ "$build_status" = 0 ] || exit "$build_status"

bash scripts/test-sanitized.sh build-asan
bash scripts/fuzz.sh build-asan 30
