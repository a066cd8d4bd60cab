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

. "$root/scripts/lib/x-session.sh"
x_session_start "${width}x${height}"
x_session_run_program "$root/sample" "$program"
window="$(x_session_wait_window "$x_session_main_caption" || true)"
[ -n "$window" ] || { echo "screenshot: the main window did not appear" >&2; exit 1; }
sleep 1.5  # the splash and the load report have gone; let the last paint settle
mkdir -p "$(dirname "$shot")"
import -window "$window" "$shot"
echo "screenshot: $shot ($(identify -format '%wx%h' "$shot"))"
