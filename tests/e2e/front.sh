#!/usr/bin/env bash
# The start and settings screens as a new player meets them: the game opens on its still world
# under the start screen, which also shows the problem Controls.ini has; Enter plays; the settings
# screen, from the start screen and from the pause, changes a volume and a key with the keyboard
# (a key another action holds is refused), and after a restart the files hold the change and the
# screen shows it again; the mouse alone reaches the settings and turns a volume down. A recording
# begins with the first step of play, and a replay opens on no start screen.
#   front.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x
RUN=$WORK/run
mkdir -p "$RUN"
printf '%s\n' '# my own notes' 'fov = 90' 'jump = Space' >"$RUN/Controls.ini"
export START_SCREEN=1

# At 800 x 600 the start screen's panel is 530 x 180 from (135, 226), the settings screen's
# 530 x 204 from (135, 214); the pause screen's keys panel 530 x 162 from (135, 235).
face() {  # face PPM X Y W H: button-face pixels in the rectangle
  pixels count "$1" "$2" "$3" "$4" "$5" 240 240 240 2
}

start_focused "$EXE" "$RUN" --seed 7 --record "$WORK/game.rec"
shot "$id" "$WORK/start.ppm"
holds "$(face "$WORK/start.ppm" 140 240 520 140) > 40000" || fail "no start screen"
sleep 3
holds "$(changed "$id" "$WORK/start.ppm" "$WORK/start2.ppm") == 0" || fail "the world did not wait behind the start screen"
grep -q 'line 2: no setting is called "fov"' "$WORK/stderr" || fail "stderr: $(cat "$WORK/stderr")"
holds "$(pixels count "$WORK/start.ppm" 140 382 520 16 128 0 0 60) > 40" || fail "the start screen shows no problem line"
entered=$(date +%s.%N)
xdotool key Return
sleep 0.5
shot "$id" "$WORK/play.ppm"
holds "$(face "$WORK/play.ppm" 140 240 520 140) < 2000" || fail "the start screen stayed after Enter"
sleep 2
holds "$(changed "$id" "$WORK/play.ppm" "$WORK/play2.ppm") > 0" || fail "the game does not play after Enter"
# Tab on the pause screen opens the settings over it, Esc goes back to the pause.
xdotool key p
sleep 0.5
xdotool key Tab
sleep 0.5
shot "$id" "$WORK/paused-settings.ppm"
holds "$(face "$WORK/paused-settings.ppm" 140 220 520 12) > 4000" || fail "Tab did not open the settings"
xdotool key Escape
sleep 0.5
shot "$id" "$WORK/paused.ppm"
holds "$(face "$WORK/paused.ppm" 140 220 520 12) < 1000 and $(face "$WORK/paused.ppm" 140 240 520 140) > 40000" ||
  fail "Esc did not go back to the pause screen"
xdotool key p
sleep 0.5
esc_quits
ended=$(date +%s.%N)
echo "start screen: shown over the still world, Enter plays, the pause reaches the settings"

# The recording begins with the first step of play: no more steps than the time since Enter (with
# over a second of it paused) holds, whereas the start screen stood for over 3 s; it replays to
# its end state, and a replay opens on no start screen.
recorded=$(grep -o -E 'recording ends at step [0-9]+, end state [0-9a-f]{16}' "$WORK/stdout") ||
  fail "no recording's end on stdout: $(cat "$WORK/stdout")"
steps=$(echo "$recorded" | grep -o -E 'step [0-9]+' | cut -d' ' -f2)
holds "0 < $steps < ($ended - $entered) * 60" || fail "$steps steps recorded in $ended - $entered s since Enter"
checked=$("$EXE" --replay "$WORK/game.rec" --check) || fail "--check: status $?"
[ "$checked" = "${recorded##* } $steps steps, 1 games" ] || fail "--check gave '$checked' for '$recorded'"
start_focused "$EXE" "$RUN" --replay "$WORK/game.rec"
shot "$id" "$WORK/replay.ppm"
holds "$(face "$WORK/replay.ppm" 140 240 520 140) < 2000" || fail "a replay opened on the start screen"
esc_quits
echo "recorded from the first step of play: $steps steps, replayed to the same end"

# The settings from the start screen: the music one down, Jump's key refused on Up, then J.
start_focused "$EXE" "$RUN" --seed 7
xdotool key Right Return
sleep 0.3
xdotool key Left Up Return Up
sleep 0.5
shot "$id" "$WORK/refused.ppm"
xdotool key j
sleep 0.5
shot "$id" "$WORK/set.ppm"
holds "$(changed "$id" "$WORK/refused.ppm" "$WORK/set-again.ppm") > 0" || fail "the key was not taken"
xdotool key Escape
esc_quits
[ "$(sed -n 16p "$RUN/Setup.ini" | tr -d '\r')" = 9 ] || fail "Setup.ini: $(cat -A "$RUN/Setup.ini")"
grep -qx 'jump = J' "$RUN/Controls.ini" || fail "Controls.ini: $(cat "$RUN/Controls.ini")"
[ "$(head -n2 "$RUN/Controls.ini")" = "$(printf '# my own notes\nfov = 90')" ] ||
  fail "Controls.ini lost the player's lines: $(cat "$RUN/Controls.ini")"
echo "settings: the music volume in Setup.ini, the jump key in Controls.ini, the player's lines kept"

# Started again, the settings screen shows what was set, pixel for pixel the same world and rows.
start_focused "$EXE" "$RUN" --seed 7
xdotool key Right Return
sleep 0.3
xdotool key Up
sleep 0.5
holds "$(changed "$id" "$WORK/set.ppm" "$WORK/restarted.ppm") == 0" || fail "the settings screen differs after a restart"
echo "restarted: the settings screen shows the same rows"

# The mouse alone: back out, "Настройки" on the start screen, the sound's ◄, then "Готово".
xdotool key Escape
sleep 0.3
click() {
  xdotool mousemove --window "$id" "$1" "$2" click 1
  sleep 0.4
}
click 395 363
click 310 266
click 180 386
holds "$(changed "$id" "$WORK/start.ppm" "$WORK/back-again.ppm") < 0.03" || fail "\"Готово\" did not lead back to the start screen"
esc_quits
[ "$(sed -n 18p "$RUN/Setup.ini" | tr -d '\r')" = 9 ] || fail "the mouse did not turn the sound down: $(cat -A "$RUN/Setup.ini")"
echo "the mouse: the sound turned down, back to the start screen"

# Controls.ini can switch the start screen off.
echo "start_screen = false" >>"$RUN/Controls.ini"
start_focused "$EXE" "$RUN" --seed 7
shot "$id" "$WORK/off.ppm"
holds "$(face "$WORK/off.ppm" 140 240 520 140) < 2000" || fail "start_screen = false still showed the start screen"
esc_quits
echo "PASS"
