#!/usr/bin/env bash
# Tries the package on a bare Debian 12, as a player who installs it with apt would: makes a
# root with `debootstrap --variant=minbase bookworm` from the Debian mirror this machine's apt
# uses, installs the package there with apt (its Depends only, no Recommends), starts the
# installed command in that root under a private X server, checks that it draws the view and
# the status bar and that SIGTERM ends it with status 0, and removes the root. Needs root, for
# debootstrap and chroot.
#   fresh-root.sh DEB
# Status 0 played, 1 failed, 77 skipped (not root, no debootstrap, no mirror, or the mirror does
# not answer), with the reason on one line.
set -euo pipefail
deb=$(realpath "${1:?usage: fresh-root.sh DEB}")
source_tree=$(cd "$(dirname "$0")/../.." && pwd)

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$deb" ] || fail "no package $deb"
[ "$(id -u)" = 0 ] || skip "the fresh root needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps.sh)"

# The first bookworm source of type deb in this machine's apt sources, one-line or deb822.
mirror=$(python3 - <<'PY'
import glob, re
def one_line(path):
    for line in open(path, encoding="utf-8"):
        words = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
        if len(words) >= 3 and words[0] == "deb" and words[2] == "bookworm":
            yield words[1]
def deb822(path):
    for stanza in open(path, encoding="utf-8").read().split("\n\n"):
        fields = dict(re.findall(r"^([A-Za-z-]+):[ \t]*(.*)$", stanza, re.M))
        if fields.get("Enabled", "yes").lower() == "no" or "deb" not in fields.get("Types", "").split():
            continue
        if "bookworm" in fields.get("Suites", "").split():
            yield from fields.get("URIs", "").split()
found = []
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        found += list(one_line(path))
    except OSError:
        pass
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    found += list(deb822(path))
print(found[0].rstrip("/") if found else "")
PY
)
[ -n "$mirror" ] || skip "this machine's apt sources name no Debian bookworm mirror"
python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1] + "/dists/bookworm/InRelease", timeout=15)' \
  "$mirror" 2>/dev/null || skip "the package mirror of this machine's apt sources does not answer"
# A mirror that is a snapshot has an expired Release date; apt here knows whether to mind it.
apt_options=()
for option in Acquire::Check-Valid-Until Acquire::Check-Date; do
  value=$(apt-config dump "$option" | sed -n "s/^$option \"\(.*\)\";$/\1/p")
  [ -z "$value" ] || apt_options+=(-o "$option=$value")
done

work=$(mktemp -d "${TMPDIR:-/var/tmp}/grallow-fresh-root.XXXXXX")
root="$work/root"
game_pid=
xvfb_pid=
cleanup() {
  if [ -n "$game_pid" ]; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  # The root's /proc and /dev/shm live only in the mount namespaces of the commands that used
  # them, gone with them; --one-file-system keeps rm out of any mount all the same.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# "${in_root[@]}" COMMAND...: COMMAND in the root with a /proc and a /dev/shm of its own, in a
# mount namespace of its own, and a plain environment. Each step execs the next, so a command
# started in the background is the process whose id $! gives.
in_root=(unshare --mount --propagation private bash -c
  'mount -t proc proc "$0/proc" && mount -t tmpfs shm "$0/dev/shm" && exec chroot "$0" "$@"' "$root"
  env -i PATH=/usr/games:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)

start=$(date +%s)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  fail "debootstrap failed: $(tail -n 20 "$work/debootstrap.log")"
bootstrapped=$(date +%s)
cp "$deb" "$root/tmp/"
"${in_root[@]}" DEBIAN_FRONTEND=noninteractive sh -c 'apt-get -q "$@" update && apt-get install -y -q --no-install-recommends "/tmp/$0"' \
  "$(basename "$deb")" "${apt_options[@]}" >"$work/apt.log" 2>&1 || fail "apt-get failed: $(tail -n 20 "$work/apt.log")"
installed=$(date +%s)
"${in_root[@]}" dpkg-query -W -f='${Status}' grallow | grep -q 'install ok installed' || fail "grallow is not installed in the root"
packages=$(grep -c '^Setting up ' "$work/apt.log")
! "${in_root[@]}" dpkg-query -W -f='${Status}\n' libdecor-0-plugin-1-cairo 2>/dev/null | grep -q 'install ok installed' ||
  fail "apt brought the Recommends too: the root does not try the Depends alone"

# A private X server on this machine; the root's game reaches it through its abstract socket.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# Test machines have no sound card: OpenAL Soft's null device.
"${in_root[@]}" DISPLAY="$DISPLAY" ALSOFT_DRIVERS=null grallow >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
# window_named REGEX: a visible window whose caption matches (compared here, in bash: xdotool's
# own --name misses some captions).
window_named() {
  local id
  for id in $(xdotool search --onlyvisible --class '' 2>/dev/null || true); do
    if [[ $(xdotool getwindowname "$id" 2>/dev/null || true) =~ $1 ]]; then
      echo "$id"
      return 0
    fi
  done
}
window=
for _ in $(seq 1 300); do
  window=$(window_named '^kelmar FPS: [0-9]+$')
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it drew: $(cat "$work/stderr")"
  # A start-up error waits in its box for OK.
  [ -z "$(window_named '^Grallow$')" ] || fail "the game could not start: $(cat "$work/stderr")"
  sleep 0.2
done
[ -n "$window" ] || fail "no window of the game within a minute: $(cat "$work/stderr")"
drawn=$(date +%s)
sleep 1
import -window "$window" -depth 8 "ppm:$work/shot.ppm"
pixels() { python3 "$source_tree/tests/e2e/pixels.py" "$@"; }
pixels layout "$work/shot.ppm" >"$work/layout.log" || fail "the status bar and the view: $(cat "$work/layout.log")"
black=$(pixels count "$work/shot.ppm" 0 40 800 560 0 0 0 16)
face=$(pixels count "$work/shot.ppm" 0 40 800 560 240 240 240 12)
[ "$black" -lt 224000 ] && [ "$face" -lt 224000 ] || fail "the view shows no world ($black black, $face grey pixels)"

kill -TERM "$game_pid"
rc=0
wait "$game_pid" || rc=$?
game_pid=
[ "$rc" = 0 ] || fail "SIGTERM ended the game with status $rc: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || echo "the game said on stderr: $(cat "$work/stderr")"
echo "PASS: $(basename "$deb") installed with apt ($packages packages, Depends only) into a bare bookworm root and played:" \
  "debootstrap $((bootstrapped - start)) s, apt $((installed - bootstrapped)) s, first frame $((drawn - installed)) s"
