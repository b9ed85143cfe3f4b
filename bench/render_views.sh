#!/usr/bin/env bash
# Screenshots of the render bench's 18 views (seeds 1, 2 and 3 from the hero's start, six turns
# each) and of the dinosaur side-on in each seed, for comparing pictures pixel by pixel before and
# after a change to the renderer or the data, e.g. with ImageMagick's `compare -metric AE A B null:`.
#   XVFB bench/render_views.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
shot=$build/tools/shot/grallow_shot
for seed in 1 2 3; do
  start=$("$shot" "$seed" "$out/s$seed-start.png" 2>&1 | sed -n 's/^hero at \([-0-9]*\) [-0-9]* \([-0-9]*\)$/\1 \2/p')
  read -r x z <<<"$start"
  for view in "0 0" "90 0" "180 0" "270 0" "45 20" "-85 -35"; do
    read -r heading pitch <<<"$view"
    "$shot" "$seed" "$out/s$seed-h$heading-p$pitch.png" "$x" "$z" "$heading" "$pitch" 2>/dev/null
  done
  "$shot" "$seed" "$out/s$seed-dino.png" dino 2>/dev/null
done
