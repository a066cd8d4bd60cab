#!/usr/bin/env bash
# Runs a window test on the real X platform (xcb) under an X server of its own, with the key scheme
# of a desktop: x11 (Qt's generic theme), gnome or kde. The offscreen platform has none of these
# schemes: a key that a text field claims only under one of them is seen here.
#   under-x.sh <x11|gnome|kde> <test executable> [arguments]
set -euo pipefail
scheme="$1"
shift
for tool in Xvfb xdpyinfo dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing, the X key schemes are not tried"; exit 0; }
done

. "$(dirname "$0")/../../scripts/lib/x-session.sh"
x_session_start 1280x1024

export QT_QPA_PLATFORM=xcb KAVRION_KEY_SCHEME="$scheme"
unset QT_SCALE_FACTOR QT_QPA_PLATFORMTHEME KDE_SESSION_VERSION XDG_CURRENT_DESKTOP
case "$scheme" in
  x11) export QT_QPA_PLATFORMTHEME=generic ;;
  # Qt's own GNOME theme. Naming the desktop as well would let an installed GTK theme plugin
  # (qt6-gtk-platformtheme) take its place: the same keys, but GTK loaded into the test, whose
  # font caches the leak checker of the asan build reports at exit.
  gnome) export QT_QPA_PLATFORMTHEME=gnome ;;
  kde) export QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 XDG_CURRENT_DESKTOP=KDE ;;
  *) echo "unknown key scheme: $scheme" >&2; exit 2 ;;
esac
# The test's own session bus, ended with it.
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
