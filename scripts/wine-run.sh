#!/usr/bin/env bash
# Runs a Windows console program under Wine: the emulator of the Windows cross build.
#
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# The Wine prefix is the build folder's own (build/windows-cross/wine unless WINEPREFIX says
# otherwise), made on first use, quietly. No display is needed: the programs are console ones.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build/windows-cross/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko to install, and no window to open.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Two tests started at once make the prefix once.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-run: making the Wine prefix $WINEPREFIX (once)" >&2
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
  fi
  flock -u 9
  exec 9>&-
fi

# The Wine server outlives the program for a while; started here, it holds none of the caller's
# output open, so that ctest does not wait for it.
wineserver --persistent=10 </dev/null >/dev/null 2>&1 || true
exec wine "$@"
