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
  (cd "$WORK/$name" && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$EXE" --seed 7 \
    >"$WORK/stdout" 2>"$WORK/stderr") &
  GAME_PID=$!
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  focus "$id"
  xdotool key Right
  sleep 0.5
}
# differ A B RECT...: A and B differ in each rectangle (for "the same", see same).
differ() {
  local a=$1 b=$2 rect
  shift 2
  for rect in "$@"; do
    # shellcheck disable=SC2086
    holds "$(pixels diff "$WORK/$a.ppm" "$WORK/$b.ppm" $rect) > 0.02" || fail "$a and $b are alike at $rect"
  done
}
same() {
  local a=$1 b=$2 rect
  shift 2
  for rect in "$@"; do
    # shellcheck disable=SC2086
    holds "$(pixels diff "$WORK/$a.ppm" "$WORK/$b.ppm" $rect) == 0" || fail "$a and $b differ at $rect"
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
differ ru en "$START" "${CAPTIONS[@]}"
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
differ ru-settings switched-settings "$SETTINGS" "${CAPTIONS[@]}"
same switched-settings en-settings "${CAPTIONS[@]}"
xdotool key Escape
sleep 0.5
shot "$id" "$WORK/switched.ppm"
same switched en "$START" "${CAPTIONS[@]}"
esc_quits
grep -qx 'language = en' "$WORK/ru/Controls.ini" || fail "Controls.ini: $(cat "$WORK/ru/Controls.ini")"
echo "the language row: the bar, the settings and the start screen in English at once, and saved"
echo "PASS"
