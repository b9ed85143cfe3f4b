#!/usr/bin/env bash
# Installs the Debian packages that building and playing need (`play`), or those and everything the
# tests, the benchmarks, the sanitized build and the fuzzers need (`test`, the default). Safe to run
# again: it only asks apt when something is missing.
#   install-deps.sh [play|test]
set -euo pipefail

set_name=${1:-test}
play=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # platform libraries, the status bar's fonts, Mesa's GL
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev libassimp-dev libglm-dev
  fonts-liberation2 fontconfig libfontconfig-dev libgl1-mesa-dri
  # positional sound (OpenAL Soft; its wave-file backend records the mix in the tests)
  libopenal-dev
  # cpack's library scan for the Debian package (dpkg-shlibdeps comes with build-essential)
  file
)
test=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # real-window tests: a headless X server and xdotool
  xvfb xauth xdotool
  # screenshots of the real window in the end-to-end tests (`import`); the core X fonts that
  # SDL's error box needs on a bare X server
  imagemagick xfonts-base
  # `assimp info` checks the generated meshes
  assimp-utils
  # the error box's processes in the signal test (`pgrep`), the memory harness's `pmap`
  procps
  # the installed tree and the Debian package: the entry and metainfo validators, dpkg-deb
  desktop-file-utils appstream dpkg-dev
  # the sanitized test build and the fuzzers: clang, its sanitizer and libFuzzer runtimes (only
  # recommended by clang, so named here), and llvm-symbolizer for readable reports
  clang libclang-rt-14-dev llvm
)
case "$set_name" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *)
    echo "usage: install-deps.sh [play|test]" >&2
    exit 2
    ;;
esac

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
