#!/usr/bin/env bash
# Builds the release program and starts it on the sample catalogue.
# With a display it opens the window. Without one it starts its own X server, waits for the main
# window, saves a screenshot (build/screenshot.png by default, or the path given) and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
shot="${1:-$root/build/screenshot.png}"

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target KavrionTdM
program="$root/build/release/KavrionTdM"

cd "$root/sample"
if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "run: no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
session=""
pidfile="$(mktemp)"
cleanup() {
  # Stopping the program ends its bus session, which stops its bus daemon.
  if [ -s "$pidfile" ]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
  if [ -n "$session" ]; then wait "$session" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$pidfile"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A session bus of its own, so that no bus daemon outlives the program.
dbus-run-session -- sh -c 'echo $$ > "$1"; exec "$2"' run "$pidfile" "$program" >/dev/null 2>&1 &
session=$!

window=""
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --name 'Ruvuv edi Zirireva Vovedod' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "run: the main window did not appear" >&2; exit 1; }
sleep 1  # let the first paint settle
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "run: the program started on the sample catalogue; screenshot saved to $shot"
