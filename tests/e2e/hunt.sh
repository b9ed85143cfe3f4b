#!/usr/bin/env bash
# The hunt as a player meets it: the real game, nobody touching it, and the dinosaur comes and
# bites. Health falls only through bites for the first 75 s (water lasts that long, food longer),
# so any change of the health figure within that time is a bite. A world of the clock's seed now
# and then keeps the dinosaur away longer (about one in twenty), so up to three worlds are tried.
#   hunt.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
BITE_WITHIN=75
start_x

# The health figure ("100" at the start) beside its caption in the status bar.
health() { import -window "$1" -crop 44x17+96+8 +repage -depth 8 "ppm:$2"; }

for world in 1 2 3; do
  start_game "$EXE"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  sleep 0.5
  health "$id" "$WORK/start.ppm"
  started=$SECONDS
  while [ $((SECONDS - started)) -lt "$BITE_WITHIN" ]; do
    sleep 1
    health "$id" "$WORK/now.ppm"
    change=$(pixels diff "$WORK/start.ppm" "$WORK/now.ppm")
    if holds "$change > 0.02"; then
      caption=$(xdotool getwindowname "$id")
      echo "world $world: bitten after about $((SECONDS - started)) s ($caption)"
      import -window "$id" "png:$WORK/bitten.png"
      kill "$GAME_PID"
      wait_game
      echo "PASS"
      exit 0
    fi
  done
  echo "world $world: no bite within ${BITE_WITHIN} s"
  kill "$GAME_PID"
  wait_game
done
fail "in three worlds the dinosaur never bit a standing hero within ${BITE_WITHIN} s"
