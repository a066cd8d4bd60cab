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

display=""
for n in $(seq 130 170); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pidfile="$(mktemp)"
session=""
cleanup() {
  if [ -s "$pidfile" ]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
  if [ -n "$session" ]; then wait "$session" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$pidfile"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

cd "$folder"
dbus-run-session -- sh -c 'echo $$ > "$1"; exec "$2"' run "$pidfile" "$program" >/dev/null 2>&1 &
session=$!

box=""
for _ in $(seq 100); do
  box="$(xdotool search --onlyvisible --name '^Kavriontdm$' 2>/dev/null | head -n 1 || true)"
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { echo "FAIL: no window titled Kavriontdm"; exit 1; }
echo "error box titled: $(xdotool getwindowname "$box")"

# Answering the box lets the main window appear, with its own caption.
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
main=""
for _ in $(seq 100); do
  main="$(xdotool search --onlyvisible --name '^Ruvuv edi Zirireva Vovedod   \[v2\.01\]' 2>/dev/null | head -n 1 || true)"
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "FAIL: the main window did not appear after the error box"; exit 1; }
name="$(xdotool getwindowname "$main")"
case "$name" in
  *Kavriontdm*) echo "FAIL: the caption carries the application name: $name"; exit 1 ;;
esac
echo "main window: $name"
echo "PASS"
