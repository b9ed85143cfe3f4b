#!/usr/bin/env bash
# Configures and builds into the folder given (default: build); the data is generated on the way.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$dir" -j "$(nproc)"
