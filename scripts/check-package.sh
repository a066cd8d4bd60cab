#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it without installing it, checks its
# declared dependencies and files, and starts the unpacked program offscreen on the sample catalogue.
#   scripts/check-package.sh [build folder, default build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
root="$(pwd)"

(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/kavriontdm_*.deb | head -n 1)"
echo "package: $(basename "$deb")"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "depends: $depends"
for need in fonts-liberation qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libqt6svg6 libstdc++6 libc6; do
  case "$depends" in
    *"$need"*) ;;
    *) echo "missing dependency: $need"; exit 1 ;;
  esac
done

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for f in usr/bin/KavrionTdM usr/share/applications/kavriontdm.desktop \
         usr/share/icons/hicolor/scalable/apps/kavriontdm.svg \
         usr/share/kavriontdm/sample/rub.txt usr/share/kavriontdm/sample/tdm.txt; do
  [ -e "$unpacked/$f" ] || { echo "missing file in package: $f"; exit 1; }
done
desktop="$unpacked/usr/share/applications/kavriontdm.desktop"
desktop-file-validate "$desktop"
grep -qx 'Exec=KavrionTdM' "$desktop"
# The icon named by the entry is the one installed in the theme.
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[ -e "$unpacked/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || { echo "icon $icon not installed"; exit 1; }

export XDG_RUNTIME_DIR="$unpacked/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The unpacked program must start on the sample catalogue and stay up until it is stopped.
cd "$unpacked/usr/share/kavriontdm/sample"
QT_QPA_PLATFORM=offscreen "$unpacked/usr/bin/KavrionTdM" 2>/dev/null &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  echo "the unpacked program did not stay up"
  exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
cd "$root"

# On a real display it shows the whole sample catalogue, as a screen reader reads it.
tests/ui/atspi/run.sh "$unpacked/usr/bin/KavrionTdM" "$unpacked/usr/share/kavriontdm/sample" >"$unpacked/atspi.log" 2>&1 ||
  { cat "$unpacked/atspi.log"; echo "the unpacked program does not show the sample catalogue"; exit 1; }
echo "package check passed"
