#!/usr/bin/env bash
# The start and settings screens in the locale's language: LANG unset shows them in Russian,
# LANG=en_US.UTF-8 in English; the settings screen's language row turns the status bar, the
# settings and the start screen to English at once, as an English start shows them, and
# Controls.ini keeps "language = en".
#   front-language.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x
export START_SCREEN=1

# At 800 x 600: the status bar's captions, the start screen's panel, the settings screen's.
CAPTIONS=("16 8 78 14" "144 8 38 14" "224 8 46 14" "304 8 46 14" "641 8 80 14")
START="135 226 530 180"
SETTINGS="135 214 530 204"

# opens NAME ENV...: the game from a fresh $WORK/NAME with ENV, the start screen on "Настройки".
opens() {
  local name=$1
  shift
  mkdir -p "$WORK/$name"
  start_in_locale "$WORK/$name" "$@" -- --seed 7
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  focus "$id"
  xdotool key Right
  sleep 0.5
}
# compare A OP B RECT...: the fraction of A's pixels that differ from B's holds OP in each rectangle
# ("== 0" the same, "> 0.02" another text).
compare() {
  local a=$1 op=$2 b=$3 rect
  shift 3
  for rect in "$@"; do
    # shellcheck disable=SC2086
    holds "$(pixels diff "$WORK/$a.ppm" "$WORK/$b.ppm" $rect) $op" || fail "$a and $b: not $op at $rect"
  done
}

opens en LANG=en_US.UTF-8
shot "$id" "$WORK/en.ppm"
xdotool key Return
sleep 0.5
shot "$id" "$WORK/en-settings.ppm"
xdotool key Escape
sleep 0.3
esc_quits
[ ! -s "$WORK/stderr" ] || fail "English said: $(cat "$WORK/stderr")"

opens ru
shot "$id" "$WORK/ru.ppm"
compare ru "> 0.02" en "$START" "${CAPTIONS[@]}"
echo "the start screen in Russian with LANG unset, in English with LANG=en_US.UTF-8"

# Down to "Язык" (the ninth row), and Enter turns it to English.
xdotool key Return
sleep 0.3
xdotool key Down Down Down Down Down Down Down Down
sleep 0.3
shot "$id" "$WORK/ru-settings.ppm"
xdotool key Return
sleep 0.5
shot "$id" "$WORK/switched-settings.ppm"
compare ru-settings "> 0.02" switched-settings "$SETTINGS" "${CAPTIONS[@]}"
compare switched-settings "== 0" en-settings "${CAPTIONS[@]}"
xdotool key Escape
sleep 0.5
shot "$id" "$WORK/switched.ppm"
compare switched "== 0" en "$START" "${CAPTIONS[@]}"
esc_quits
grep -qx 'language = en' "$WORK/ru/Controls.ini" || fail "Controls.ini: $(cat "$WORK/ru/Controls.ini")"
echo "the language row: the bar, the settings and the start screen in English at once, and saved"
echo "PASS"
