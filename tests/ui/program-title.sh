#!/usr/bin/env bash
# Starts the real program under its own X server in a folder whose rub.txt holds a malformed
# number: the start-up fails, and the error box must carry the title made from the program file's
# name ("Kavriontdm"), while the main window keeps its caption.
#   program-title.sh <KavrionTdM binary> <folder with the faulty catalogue>
set -euo pipefail
program="$1"
folder="$2"
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done

. "$(dirname "$0")/../../scripts/lib/x-session.sh"
x_session_start 1024x768
x_session_run_program "$folder" "$program"

box="$(x_session_wait_window '^Kavriontdm$' 300)" || {
  echo "FAIL: no window titled Kavriontdm"
  x_session_report
  exit 1
}
echo "error box titled: $(xdotool getwindowname "$box")"

# Answering the box lets the main window appear, with its own caption.
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
main="$(x_session_wait_window '^Ruvuv edi Zirireva Vovedod   \[v2\.01\]' 300)" || {
  echo "FAIL: the main window did not appear after the error box"
  x_session_report
  exit 1
}
name="$(xdotool getwindowname "$main")"
case "$name" in
  *Kavriontdm*) echo "FAIL: the caption carries the application name: $name"; exit 1 ;;
esac
echo "main window: $name"
echo "PASS"
