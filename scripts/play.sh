#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game with its data and starts it. The game plays
# in the build folder, so its Setup.ini lands there and not in the sources.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh build
cd build
exec ./grallow "$@"
