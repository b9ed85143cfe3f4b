#!/usr/bin/env bash
# Renders the icon's PNG sizes from grallow.svg (run after changing the drawing; the PNGs are kept
# in the repository so that building needs no SVG renderer).
set -euo pipefail
cd "$(dirname "$0")"
for size in 64 128 256; do
  rsvg-convert -w "$size" -h "$size" grallow.svg -o "grallow-$size.png"
done
