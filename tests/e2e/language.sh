#!/usr/bin/env bash
# The game's language as a player's locale gives it: LANG unset, LANG=ru_RU.UTF-8 and the C locale
# show the status bar's captions and the keys panel in Russian, pixel for pixel the same;
# LANG=en_US.UTF-8 (installed on the machine or not), LANGUAGE=en and "language = en" in
# Controls.ini show them in English; "language = ru" holds against an English locale.
#   language.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x

# shoot NAME CONTROLS ENV...: starts the game with ENV (for env: -u NAME unsets), Controls.ini
# holding CONTROLS, and shoots the window into $WORK/NAME.ppm with the keys panel (F1) shown.
shoot() {
  local name=$1 controls=$2 id
  shift 2
  mkdir -p "$WORK/$name"
  printf '%s\n' "$controls" >"$WORK/$name/Controls.ini"
  start_in_locale "$WORK/$name" "$@" -- --no-start-screen
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
  focus "$id"
  xdotool key F1
  sleep 0.6
  shot "$id" "$WORK/$name.ppm"
  xdotool key Escape
  wait_game
  [ "$RC" = 0 ] || fail "$name: status $RC; stderr: $(cat "$WORK/stderr")"
  [ ! -s "$WORK/stderr" ] || fail "$name said: $(cat "$WORK/stderr")"
}

# The captions (not the values, which run down) and the keys panel of an 800 x 600 window.
CAPTIONS=("16 8 78 14" "144 8 38 14" "224 8 46 14" "304 8 46 14" "641 8 80 14")
KEYS_PANEL="135 235 530 162"

# same A B: A's captions and keys panel are B's, pixel for pixel.
same() {
  local rect
  for rect in "${CAPTIONS[@]}" "$KEYS_PANEL"; do
    # shellcheck disable=SC2086
    holds "$(pixels diff "$WORK/$1.ppm" "$WORK/$2.ppm" $rect) == 0" ||
      fail "$1 and $2 differ at $rect"
  done
}
# english NAME: every caption and the panel differ from the Russian, and the health caption ends
# where "Health:" does: nothing of its maroon where the Russian's tail stands.
english() {
  local rect
  for rect in "${CAPTIONS[@]}" "$KEYS_PANEL"; do
    # shellcheck disable=SC2086
    holds "$(pixels diff "$WORK/$1.ppm" "$WORK/unset.ppm" $rect) > 0.02" || fail "$1 shows Russian at $rect"
  done
  holds "$(pixels count "$WORK/$1.ppm" 70 8 24 14 128 0 0 40) == 0" || fail "$1: the health caption is not \"Health:\""
  holds "$(pixels count "$WORK/unset.ppm" 70 8 24 14 128 0 0 40) > 10" || fail "the Russian health caption is not where it was"
}

shoot unset ''
shoot ru '' LANG=ru_RU.UTF-8
shoot c '' LC_ALL=C LANG=en_US.UTF-8
shoot c-utf8 '' LANG=C.UTF-8
shoot en '' LANG=en_US.UTF-8
shoot language-en '' LANGUAGE=en:ru LANG=de_DE.UTF-8
shoot controls-en 'language = en'
shoot controls-ru 'language = ru' LANG=en_US.UTF-8

same ru unset
same c unset
same c-utf8 unset
same controls-ru unset
english en
english language-en
english controls-en
same language-en en
same controls-en en
echo "Russian and English as the locale and Controls.ini say"
