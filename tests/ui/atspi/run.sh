#!/usr/bin/env bash
# Runs the accessibility check on a display of its own: a private Xvfb, a private D-Bus session
# and the accessibility bus inside it.
#   run.sh <program> <catalogue folder> [--dump]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "$1")"
catalogue="$(realpath "$2")"
shift 2

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of its own, away from the usual ones; another run may take the same number
# at the same moment, so a server that does not come up is tried again under another number.
for _ in $(seq 20); do
  n=$((RANDOM % 400 + 300))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[ -n "$xvfb_pid" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Debian's own interpreter: it is the one that has pyatspi.
status=0
dbus-run-session -- /usr/bin/python3 "$here/check.py" "$program" "$catalogue" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  kill -0 "$xvfb_pid" 2>/dev/null && echo "(the X server $DISPLAY is still up)" || echo "(the X server $DISPLAY has gone)"
  cat "$work/xvfb.log"
fi
exit "$status"
