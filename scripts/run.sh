#!/usr/bin/env bash
# Builds the release program and starts it on the sample catalogue.
# With a display it opens the window. Without one it starts its own X server, waits for the main
# window, saves a screenshot (build/screenshot.png by default, or the path given) and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
shot="$(realpath -m "${1:-$root/build/screenshot.png}")"

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target KavrionTdM
program="$root/build/release/KavrionTdM"

cd "$root/sample"
if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

. "$root/scripts/lib/x-session.sh"
x_session_start 1280x1024
x_session_run_program "$root/sample" "$program"
x_session_wait_window "$x_session_main_caption" >/dev/null ||
  { echo "run: the main window did not appear" >&2; exit 1; }
sleep 1  # let the first paint settle
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "run: the program started on the sample catalogue; screenshot saved to $shot"
