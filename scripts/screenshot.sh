#!/usr/bin/env bash
# Takes a picture of the main window over the sample catalogue, on an X server of its own.
#   scripts/screenshot.sh [picture, default docs/screenshot.png] [program, default build/dev/KavrionTdM]
# The window's density follows QT_SCALE_FACTOR: QT_SCALE_FACTOR=2 scripts/screenshot.sh x2.png
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
shot="$(realpath -m "${1:-docs/screenshot.png}")"
program="${2:-build/dev/KavrionTdM}"

if [ ! -x "$program" ] && [ "$program" = build/dev/KavrionTdM ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target KavrionTdM
fi
program="$(realpath "$program")"

# A screen with room for the window at the chosen density.
scale="${QT_SCALE_FACTOR:-1}"
width=$(awk -v s="$scale" 'BEGIN { printf "%d", 1000 * s + 200 }')
height=$(awk -v s="$scale" 'BEGIN { printf "%d", 800 * s + 200 }')

work="$(mktemp -d)"
xvfb=""
session=""
cleanup() {
  if [ -s "$work/pid" ]; then kill "$(cat "$work/pid")" 2>/dev/null || true; fi
  if [ -n "$session" ]; then wait "$session" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb chooses a free display and writes its number.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A bus session of its own, so that no bus daemon outlives the program.
(cd "$root/sample" && exec dbus-run-session -- sh -c 'echo $$ > "$1"; exec "$2"' shot "$work/pid" "$program") \
  >/dev/null 2>&1 &
session=$!

window=""
for _ in $(seq 150); do
  window="$(xdotool search --onlyvisible --name 'Ruvuv edi Zirireva Vovedod' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the main window did not appear" >&2; exit 1; }
sleep 1.5  # the splash and the load report have gone; let the last paint settle
mkdir -p "$(dirname "$shot")"
import -window "$window" "$shot"
echo "screenshot: $shot ($(identify -format '%wx%h' "$shot"))"
