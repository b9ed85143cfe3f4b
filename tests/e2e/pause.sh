#!/usr/bin/env bash
# Pause as a player meets it: losing the window (unmapped, as a minimised window is) or the focus
# (another window) pauses the game, and it stays paused when the window comes back: the stats and the picture stand still
# under the dimmed pause screen until P resumes. P pauses and resumes by hand; --no-auto-pause
# plays on through the focus loss. The stats run down while the game plays, so a picture that
# stays the same for seconds is a game that stands.
#   pause.sh GAME_EXECUTABLE
source "$(dirname "$0")/lib.sh"
EXE=$1
start_x

# still ID NAME: true when the window's picture does not change over two seconds.
still() {
  shot "$1" "$WORK/$2-a.ppm"
  sleep 2
  holds "$(changed "$1" "$WORK/$2-a.ppm" "$WORK/$2-b.ppm") == 0"
}

# The pause panel's face (RGB 240) in the middle of the view: about 530 x 146 pixels of it.
panel_shown() {
  shot "$1" "$WORK/panel.ppm"
  holds "$(pixels count "$WORK/panel.ppm" 300 250 200 40 240 240 240 2) > 4000"
}

start_game "$EXE"
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
focus "$id"
still "$id" running && fail "the game stands while it should play"
panel_shown "$id" && fail "a panel shows before anything asked for it"

xdotool windowunmap --sync "$id"
sleep 0.5
xdotool windowmap --sync "$id"
focus "$id"
still "$id" lost || fail "the game played on after losing its window"
panel_shown "$id" || fail "the pause screen does not show"
still "$id" back || fail "the game resumed by itself"
xdotool key p
sleep 0.3
still "$id" resumed && fail "P did not resume the game"
panel_shown "$id" && fail "the pause screen stayed after P"

# Another window taking the focus pauses the game as well.
xmessage -geometry 200x60+10+10 -title other "another window" &
other_pid=$!
other=$(find_window '^other$')
focus "$other"
sleep 0.5
focus "$id"
still "$id" unfocused || fail "the game played on while another window had the focus"
kill "$other_pid"
xdotool key p
sleep 0.3
still "$id" resumed2 && fail "P did not resume the game"

xdotool key p
sleep 0.3
still "$id" paused || fail "P did not pause the game"
xdotool key Pause
sleep 0.3
still "$id" unpaused && fail "Pause did not resume the game"
xdotool key Escape
wait_game
[ "$RC" = 0 ] || fail "status $RC after Esc; stderr: $(cat "$WORK/stderr")"

# Without auto-pause the game plays on while its window is away.
mkdir -p "$WORK/again"
(cd "$WORK/again" && exec "$EXE" --no-auto-pause --no-start-screen >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
id=$(find_window '^kelmar')
wait_caption "$id" '^kelmar FPS: [1-9][0-9]*$' 15 >/dev/null
focus "$id"
xdotool windowunmap --sync "$id"
sleep 0.5
xdotool windowmap --sync "$id"
still "$id" played && fail "--no-auto-pause still paused"
panel_shown "$id" && fail "--no-auto-pause showed the pause screen"
kill -s TERM "$GAME_PID"
wait_game
[ "$RC" = 0 ] || fail "status $RC after SIGTERM; stderr: $(cat "$WORK/stderr")"
echo "PASS"
