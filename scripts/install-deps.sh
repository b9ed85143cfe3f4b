#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again: it only
# asks apt when something is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # platform libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev libassimp-dev libglm-dev
  # positional sound (OpenAL Soft; its wave-file backend records the mix in the tests)
  libopenal-dev
  fonts-liberation2 fontconfig
  # real-window tests: a headless X server and Mesa's software GL
  xvfb xauth libgl1-mesa-dri xdotool
  # screenshots of the real window in the end-to-end tests (`import`); the core X fonts that
  # SDL's error box needs on a bare X server
  imagemagick xfonts-base
  # `assimp info` checks the generated meshes
  assimp-utils
  # the sanitized test build and the fuzzers: clang, its sanitizer and libFuzzer runtimes (only
  # recommended by clang, so named here), and llvm-symbolizer for readable reports
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
