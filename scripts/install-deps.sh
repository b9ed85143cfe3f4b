#!/usr/bin/env bash
# Installs the Debian packages that building and playing need (`play`), or those and everything the
# tests, the benchmarks, the sanitized build and the fuzzers need (`test`, the default). Safe to run
# again: it only asks apt when something is missing. With --list it only prints the set's names, one
# a line: debian/control's Build-Depends are the `play` set (build-essential aside, which Debian's
# builds always have), and the package test checks that they agree.
#   install-deps.sh [--list] [play|test]
set -euo pipefail

list=
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
set_name=${1:-test}
play=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # platform libraries, the status bar's fonts, Mesa's GL
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev libassimp-dev libglm-dev
  fonts-liberation2 fontconfig libfontconfig-dev libgl1-mesa-dri
  # the Wayland client library, to ask a compositor for its seat before SDL starts
  libwayland-dev
  # positional sound (OpenAL Soft; its wave-file backend records the mix in the tests)
  libopenal-dev
  # msgfmt, which compiles the translations (po/*.po) into the data folder
  gettext
  # (the Debian package's tools, dpkg-shlibdeps, dpkg-gencontrol and dpkg-deb, come with
  # build-essential through dpkg-dev)
)
test=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # real-window tests: a headless X server, xdotool, a window manager for full screen and resizing
  # as a desktop does them, and xmessage (x11-utils) as another window to give the focus to
  xvfb xauth xdotool openbox x11-utils
  # screenshots of the real window in the end-to-end tests (`import`); the core X fonts that
  # SDL's error box needs on a bare X server
  imagemagick xfonts-base
  # `assimp info` checks the generated meshes
  assimp-utils
  # the error box's processes in the signal test (`pgrep`), the memory harness's `pmap`
  procps
  # the installed tree and the Debian package: the entry and metainfo validators, dpkg-deb,
  # lintian, and groff and man for the manual page's warnings; libdecor's plugin, which the
  # package recommends, for the libraries the game loads natively under Wayland
  desktop-file-utils appstream dpkg-dev lintian groff-base man-db libdecor-0-plugin-1-cairo
  # the package on a bare Debian root (packaging/debian/fresh-root.sh)
  debootstrap
  # the game under headless Wayland compositors: weston (no seat) with XWayland, and sway with a
  # virtual keyboard (wtype) and screenshots (grim)
  weston xwayland sway wtype grim
  # the icon's PNG sizes from its SVG (packaging/icons/render.sh)
  librsvg2-bin
  # the sanitized test build and the fuzzers: clang, its sanitizer and libFuzzer runtimes (only
  # recommended by clang, so named here), and llvm-symbolizer for readable reports
  clang libclang-rt-14-dev llvm
)
case "$set_name" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *)
    echo "usage: install-deps.sh [--list] [play|test]" >&2
    exit 2
    ;;
esac
if [ -n "$list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
