#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine with only what building and playing need, builds the game and
# its data (no tests) into build-play/ and starts it there, so its Setup.ini lands in that folder.
# Options are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh play
dir=build-play
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRALLOW_TESTS=OFF
fi
cmake --build "$dir" -j "$(nproc)" --target grallow
cd "$dir"
exec ./grallow "$@"
