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
# Debian's own interpreter: it is the one that has pyatspi. A program that could not start on the
# display (seen once on a busy machine: the X server answered, yet the program could not
# connect to it) gets one more try on a new X server.
for attempt in 1 2; do
  x_session_start 1280x1024
  status=0
  dbus-run-session -- /usr/bin/python3 "$here/check.py" "$program" "$catalogue" "$@" || status=$?
  if [ "$status" -eq 3 ] && [ "$attempt" -eq 1 ]; then
    echo "(the program did not start on $DISPLAY; once more on another X server)"
    cat "$x_session_dir/xvfb.log"
    x_session_stop
    continue
  fi
  break
done
if [ "$status" -ne 0 ]; then
  kill -0 "$x_session_xvfb" 2>/dev/null && echo "(the X server $DISPLAY is still up)" || echo "(the X server $DISPLAY has gone)"
  cat "$x_session_dir/xvfb.log"
fi
exit "$status"
