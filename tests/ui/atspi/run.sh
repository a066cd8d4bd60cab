#!/usr/bin/env bash
# Runs the accessibility check on a display of its own: a private Xvfb, a private D-Bus session
# and the accessibility bus inside it.
#   run.sh <program> <catalogue folder> [--dump]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "$1")"
catalogue="$(realpath "$2")"
shift 2

. "$here/../../../scripts/lib/x-session.sh"
x_session_start 1280x1024

# Debian's own interpreter: it is the one that has pyatspi.
status=0
dbus-run-session -- /usr/bin/python3 "$here/check.py" "$program" "$catalogue" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  kill -0 "$x_session_xvfb" 2>/dev/null && echo "(the X server $DISPLAY is still up)" || echo "(the X server $DISPLAY has gone)"
  cat "$x_session_dir/xvfb.log"
fi
exit "$status"
