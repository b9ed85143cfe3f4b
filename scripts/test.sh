#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game with its data and runs every test. The tests
# that open real windows run under a headless X server with Mesa's software GL. Then the same
# tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target
# for 30 s on its checked-in corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh build
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/test-sanitized.sh build-asan
bash scripts/fuzz.sh build-asan 30
