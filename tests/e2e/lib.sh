# Shared steps of the end-to-end tests: a private X server, the game started as a player would,
# windows found by their caption, screenshots. Sourced by the test scripts; each test runs on its
# own server, so tests can run side by side without taking each other's keys.
set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=
# Servers and tools that a test starts beside the game, ended with it.
HELPER_PIDS=()
# Test machines have no sound card: OpenAL Soft's null device takes the game's sound, so a good
# start has a device and stays quiet. A test may name another driver list.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  local pid
  for pid in "${HELPER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true  # a compositor takes its XWayland with it
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts Xvfb on a free display (it picks the number itself) and points DISPLAY at it.
# start_x [SCREEN]: the screen as Xvfb takes it, 1280x1024x24 unless given.
start_x() {
  local fd_file="$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$fd_file" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    if [ -s "$fd_file" ]; then
      export DISPLAY=":$(head -n1 "$fd_file")"
      return 0
    fi
    sleep 0.05
  done
  fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
}

# start_weston: a headless weston with XWayland, in a runtime folder of its own; exports
# XDG_RUNTIME_DIR, WAYLAND_DISPLAY and XWAYLAND_DISPLAY (the X display it serves through XWayland,
# which starts when the first X client comes). weston's headless output offers no seat.
start_weston() {
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
  export WAYLAND_DISPLAY=wayland-e2e
  weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --xwayland --width=1280 --height=1024 \
    --idle-time=0 >"$WORK/weston.log" 2>&1 &
  local weston=$!
  HELPER_PIDS+=("$weston")
  for _ in $(seq 1 100); do
    XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log")
    if [ -n "$XWAYLAND_DISPLAY" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
      export XWAYLAND_DISPLAY
      return 0
    fi
    kill -0 "$weston" 2>/dev/null || fail "weston ended: $(cat "$WORK/weston.log")"
    sleep 0.05
  done
  fail "weston did not start: $(cat "$WORK/weston.log")"
}

# start_sway: sway on wlroots' headless backend, in a runtime folder of its own, without XWayland;
# exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK. Its seat has no devices until a test
# tool brings them (wtype a keyboard, grallow_virtual_pointer a mouse). The game's window floats
# at its own size. sway refuses to run as root: for root it runs as nobody, whose runtime folder
# root's clients may still use.
start_sway() {
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
  cat >"$XDG_RUNTIME_DIR/config" <<'EOF_SWAY'
output HEADLESS-1 resolution 1280x1024
xwayland disable
for_window [app_id="io.github.grallow.Grallow"] floating enable
EOF_SWAY
  local as=()
  if [ "$(id -u)" = 0 ]; then
    chmod 0711 "$WORK"
    chown -R nobody "$XDG_RUNTIME_DIR"
    as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  fi
  env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman HOME="$XDG_RUNTIME_DIR" \
    "${as[@]}" sway -c "$XDG_RUNTIME_DIR/config" >"$WORK/sway.log" 2>&1 &
  local sway=$! socket ipc
  HELPER_PIDS+=("$sway")
  for _ in $(seq 1 100); do
    socket=$(cd "$XDG_RUNTIME_DIR" && compgen -G 'wayland-*[0-9]' | head -n1 || true)
    ipc=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n1 || true)
    if [ -n "$socket" ] && [ -n "$ipc" ]; then
      export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
      return 0
    fi
    kill -0 "$sway" 2>/dev/null || fail "sway ended: $(cat "$WORK/sway.log")"
    sleep 0.05
  done
  fail "sway did not start: $(cat "$WORK/sway.log")"
}

# start_wm: a window manager on the server, for full screen and resizing as a desktop does them.
start_wm() {
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    sleep 0.05
  done
  fail "the window manager did not start: $(cat "$WORK/wm.log")"
}

# size ID: the window's client size as "W H".
size() {
  xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# wait_size ID "W H": waits until the window has that size.
wait_size() {
  local now
  # Up to 10 s: with every end-to-end test side by side, a window manager's restore from full
  # screen has taken over 5.
  for _ in $(seq 1 100); do
    now=$(size "$1")
    [ "$now" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the window is $now, not $2"
}

# start_in_locale DIR ENV... -- ARGS...: $EXE with ARGS from DIR, with none of the locale's
# variables but those ENV sets (env's words: NAME=VALUE, -u NAME); stdout and stderr to files.
start_in_locale() {
  local dir=$1 env=()
  shift
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    env+=("$1")
    shift
  done
  shift
  (cd "$dir" && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${env[@]}" "$EXE" "$@" \
    >"$WORK/stdout" 2>"$WORK/stderr") &
  GAME_PID=$!
}

# start_game EXE [DIR [ARGS...]]: runs EXE with ARGS from DIR (default: a fresh folder), stdout
# and stderr to files. The game plays at once, past its start screen, unless START_SCREEN=1.
start_game() {
  local exe=$1 dir=${2:-$WORK/run} past=(--no-start-screen)
  shift $(($# < 2 ? $# : 2))
  if [ "${START_SCREEN:-}" = 1 ]; then past=(); fi
  mkdir -p "$dir"
  (cd "$dir" && exec "$exe" "${past[@]}" "$@" >"$WORK/stdout" 2>"$WORK/stderr") &
  GAME_PID=$!
}

# wait_game: waits for the game to end and leaves its exit status in RC.
RC=
wait_game() {
  RC=0
  wait "$GAME_PID" || RC=$?
  GAME_PID=
}

# windows_named REGEX: ids of the visible windows whose caption matches. Captions are compared
# here, not by xdotool's --name, which misses the caption SDL gives its error box.
windows_named() {
  local id name
  for id in $(xdotool search --onlyvisible --class '' 2>/dev/null || true); do
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    if [[ $name =~ $1 ]]; then echo "$id"; fi
  done
}

# find_window REGEX [SECONDS]: the id of a visible window whose caption matches, or fails.
find_window() {
  local pattern=$1 seconds=${2:-40} id
  for _ in $(seq 1 $((seconds * 10))); do
    id=$(windows_named "$pattern" | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
      fail "the game ended before a window \"$pattern\" showed; stderr: $(cat "$WORK/stderr")"
    fi
    sleep 0.1
  done
  fail "no window \"$pattern\" within ${seconds}s; windows: $(windows_named '.*' | tr '\n' ' '); stderr: $(cat "$WORK/stderr" 2>/dev/null)"
}

# wait_caption ID REGEX [SECONDS]: waits until the window's caption matches; echoes it.
wait_caption() {
  local id=$1 pattern=$2 seconds=${3:-20} name
  for _ in $(seq 1 $((seconds * 10))); do
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    if [[ $name =~ $pattern ]]; then
      echo "$name"
      return 0
    fi
    sleep 0.1
  done
  fail "caption \"$name\" never matched \"$pattern\""
}

# focus ID: gives the window the keyboard, as a window manager would on a click.
focus() {
  xdotool windowfocus --sync "$1"
  sleep 0.3
}

# shot ID FILE: the window's picture as binary PPM.
shot() {
  import -window "$1" -depth 8 "ppm:$2"
}

pixels() {
  python3 "$E2E_DIR/pixels.py" "$@"
}

# changed ID BEFORE AFTER: shoots the window into AFTER and echoes the fraction of its pixels
# that differ from BEFORE.
changed() {
  shot "$1" "$3"
  pixels diff "$2" "$3"
}

# holds EXPRESSION: true when the (Python) comparison of measured numbers holds.
holds() {
  python3 -c "import sys; sys.exit(0 if ($1) else 1)"
}

# drawn_world PPM: the 800 x 600 shot shows a drawn world below the status bar: neither black
# (nothing drawn) nor the button face's grey (a window left empty) covers most of it.
drawn_world() {
  local black face
  black=$(pixels count "$1" 0 40 800 560 0 0 0 16)
  face=$(pixels count "$1" 0 40 800 560 240 240 240 12)
  holds "$black < 800 * 560 / 2 and $face < 800 * 560 / 2" ||
    fail "the window shows no world ($black black, $face grey pixels of $((800 * 560)))"
}

# hold_key KEY SECONDS, move_mouse DX DY: a player's hands on the X server. A test under another
# window system defines its own after sourcing this file, and its own `shot`.
hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
move_mouse() {
  xdotool mousemove_relative -- "$1" "$2"
}

# walk_and_turn ID BEFORE STILL: one of the four walking keys leads off the tile whatever walls
# stand around, and the mouse turns the view, each changing more of the picture (shot into
# $WORK/<key>.ppm, then $WORK/turned.ppm) than STILL, the share that changes standing still.
walk_and_turn() {
  local id=$1 prev=$2 still=$3 best=0 key change turned
  for key in w a s d; do
    hold_key "$key" 0.8
    sleep 0.2
    change=$(changed "$id" "$prev" "$WORK/$key.ppm")
    echo "walking with $key: $change changed"
    best=$(python3 -c "print(max($best, $change))")
    prev="$WORK/$key.ppm"
  done
  holds "$best > 0.15 and $best > $still + 0.1" ||
    fail "walking changed at most $best of the picture (standing still: $still)"

  move_mouse 150 0
  sleep 0.6
  turned=$(changed "$id" "$prev" "$WORK/turned.ppm")
  echo "turning: $turned changed"
  holds "$turned > 0.3" || fail "the mouse did not turn the view ($turned)"
}

# start_focused EXE [DIR [ARGS...]]: start_game, then waits for the first frame-rate caption (the
# game has loaded its data) and focuses the window, whose id is left in `id`.
id=
start_focused() {
  start_game "$@"
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  focus "$id"
}

# esc_quits: Esc, and the game ends with status 0.
esc_quits() {
  xdotool key Escape
  wait_game
  [ "$RC" = 0 ] || fail "status $RC after Esc; stderr: $(cat "$WORK/stderr")"
}

# play_once COMMAND DIR [ARGS...]: starts COMMAND with ARGS from DIR, waits for the first
# frame-rate caption (the game has loaded its data), quits with Esc and checks the status.
play_once() {
  start_game "$@"
  local id
  id=$(find_window '^kelmar')
  wait_caption "$id" '^kelmar FPS: [0-9]+$' 15 >/dev/null
  focus "$id"
  xdotool key Escape
  wait_game
  [ "$RC" = 0 ] || fail "$1 ended with status $RC: $(cat "$WORK/stderr")"
}

# desktop_value FILE KEY: the key's value in a desktop entry, the entry's escapes undone and, for
# Exec, the first word with its quoting undone.
desktop_value() {
  python3 - "$1" "$2" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
value = re.search("^" + sys.argv[2] + "=(.*)$", text, re.M).group(1)
value = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)), value)
if sys.argv[2] == "Exec":
    if value.startswith('"'):
        # A quoted word: \ before " ` $ \ takes the next character as it is.
        word, i = "", 1
        while value[i] != '"':
            if value[i] == "\\" and value[i + 1] in '"`$\\':
                i += 1
            word += value[i]
            i += 1
        value = word
    else:
        value = value.split(" ")[0]
    value = value.replace("%%", "%")
print(value)
PY
}

# check_installed ROOT PREFIX [BINDIR GAMEDIR DATADIR]: the tree that installing for PREFIX left
# under ROOT (ROOT is the same as PREFIX for a plain install, PREFIX under it for a package), its
# folders relative to the prefix (by default bin, lib/grallow and lib/grallow/Data): the game with
# its data, the command, the icons in their sizes, a manual page, and a desktop entry and metainfo
# that validate and name the command and the icon in PREFIX.
check_installed() {
  local root=$1 prefix=$2 bindir=${3:-bin} gamedir=${4:-lib/grallow} datadir=${5:-lib/grallow/Data}
  local id=io.github.grallow.Grallow entry exec icon size
  [ -x "$root/$gamedir/grallow" ] && [ -d "$root/$datadir/Sky4" ] && [ -d "$root/$datadir/dino" ] ||
    fail "$gamedir or $datadir under $root is incomplete"
  [ -d "$root/$gamedir/Data/Sound" ] || fail "the game in $root/$gamedir sees no Data/ beside it"
  [ ! -e "$root/$datadir/.generated" ] || fail "the build's stamp file was installed with the data"
  [ -s "$root/$datadir/locale/en/LC_MESSAGES/grallow.mo" ] || fail "no English catalogue in $root/$datadir/locale"
  [ -x "$root/$bindir/grallow" ] || fail "no command $root/$bindir/grallow"
  for size in 64 128 256; do
    [ "$(identify -format '%m %w %h' "$root/share/icons/hicolor/${size}x$size/apps/$id.png" 2>&1)" = "PNG $size $size" ] ||
      fail "no $size x $size icon"
  done
  [ -f "$root/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
  compgen -G "$root/share/man/man6/grallow.6*" >/dev/null || fail "no manual page in $root/share/man/man6"
  entry="$root/share/applications/$id.desktop"
  [ -f "$entry" ] || fail "no desktop entry $entry"
  desktop-file-validate "$entry" || fail "the desktop entry does not validate"
  appstreamcli validate --pedantic --no-net "$root/share/metainfo/$id.metainfo.xml" >"$WORK/appstream.log" ||
    fail "the metainfo does not validate: $(cat "$WORK/appstream.log")"
  ! grep -q '\.invalid' "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo names an address that cannot exist"
  grep -q '<lang percentage="100">en</lang>' "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo names no English"
  exec=$(desktop_value "$entry" Exec)
  icon=$(desktop_value "$entry" Icon)
  [ "$exec" = "$prefix/$bindir/grallow" ] || fail "the desktop entry runs \"$exec\", not $prefix/$bindir/grallow"
  [ "$icon" = "$id" ] || fail "the desktop entry's icon is \"$icon\", not its id"
  [ "$(desktop_value "$entry" StartupWMClass)" = "$id" ] || fail "the desktop entry's window class is not its id"
  grep -q '^Name\[ru\]=' "$entry" && grep -q '^Comment\[ru\]=' "$entry" || fail "the desktop entry has no Russian name or comment"
  [ -x "$root${exec#"$prefix"}" ] || fail "the entry's command is missing"
  [ -f "$root/share/doc/grallow/README.md" ] && [ -f "$root/share/doc/grallow/docs/packaging.md" ] &&
    [ -f "$root/share/doc/grallow/docs/images/corridor.png" ] || fail "the README and docs/ are not in share/doc/grallow"
}
