#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game with its data and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
