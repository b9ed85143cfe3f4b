# Shared steps of the end-to-end tests: a private X server, the game started as a player would,
# windows found by their caption, screenshots. Sourced by the test scripts; each test runs on its
# own server, so tests can run side by side without taking each other's keys.
set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=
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
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts Xvfb on a free display (it picks the number itself) and points DISPLAY at it.
start_x() {
  local fd_file="$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fd_file" 2>"$WORK/xvfb.log" &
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

# start_wm: a window manager on the server, for full screen and resizing as a desktop does them.
start_wm() {
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    sleep 0.05
  done
  fail "the window manager did not start: $(cat "$WORK/wm.log")"
}

# start_game EXE [DIR]: runs EXE from DIR (default: a fresh folder), stdout and stderr to files.
start_game() {
  local exe=$1 dir=${2:-$WORK/run}
  mkdir -p "$dir"
  (cd "$dir" && exec "$exe" >"$WORK/stdout" 2>"$WORK/stderr") &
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

# play_once COMMAND DIR: starts COMMAND from DIR, waits for the first frame-rate caption (the game
# has loaded its data), quits with Esc and checks the status.
play_once() {
  start_game "$1" "$2"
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

# check_installed ROOT PREFIX: the tree that installing for PREFIX left under ROOT (ROOT is the
# same as PREFIX for a plain install, PREFIX under it for a package): the game with its data, the
# command, and a desktop entry and metainfo that validate and name the command and the icon in
# PREFIX.
check_installed() {
  local root=$1 prefix=$2 id=io.github.grallow.Grallow entry exec icon
  [ -x "$root/lib/grallow/grallow" ] && [ -d "$root/lib/grallow/Data/Sky4" ] && [ -d "$root/lib/grallow/Data/dino" ] ||
    fail "lib/grallow under $root is incomplete"
  [ -x "$root/bin/grallow" ] || fail "no command $root/bin/grallow"
  entry="$root/share/applications/$id.desktop"
  [ -f "$entry" ] || fail "no desktop entry $entry"
  desktop-file-validate "$entry" || fail "the desktop entry does not validate"
  appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$WORK/appstream.log" ||
    fail "the metainfo does not validate: $(cat "$WORK/appstream.log")"
  grep -q '<screenshot type="default">' "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo shows no screenshot"
  exec=$(desktop_value "$entry" Exec)
  icon=$(desktop_value "$entry" Icon)
  [ "$exec" = "$prefix/bin/grallow" ] || fail "the desktop entry runs \"$exec\", not $prefix/bin/grallow"
  [ "$icon" = "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the desktop entry's icon is \"$icon\""
  [ -x "$root${exec#"$prefix"}" ] && [ -f "$root${icon#"$prefix"}" ] || fail "the entry's command or icon is missing"
}
