#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it without installing it, checks its
# declared dependencies and files, and starts the unpacked program as its menu entry does: the
# entry's command, in the entry's folder, which is the sample catalogue's.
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
metainfo=usr/share/metainfo/example.kavrion.kavriontdm.metainfo.xml
for f in usr/bin/KavrionTdM usr/share/applications/kavriontdm.desktop "$metainfo" \
         usr/share/icons/hicolor/scalable/apps/kavriontdm.svg \
         usr/share/kavriontdm/sample/rub.txt usr/share/kavriontdm/sample/tdm.txt; do
  [ -e "$unpacked/$f" ] || { echo "missing file in package: $f"; exit 1; }
done
desktop="$unpacked/usr/share/applications/kavriontdm.desktop"
desktop-file-validate "$desktop"
grep -qx 'Exec=KavrionTdM' "$desktop"
# The software centres' description: valid without a warning (offline: the screenshot's address is
# not fetched), and launching the installed menu entry.
validation="$(appstreamcli validate --no-net --explain "$unpacked/$metainfo" 2>&1)" ||
  { echo "$validation"; echo "the metainfo file is not valid"; exit 1; }
if grep -qE '^[EW]: ' <<<"$validation"; then
  echo "$validation"; echo "the metainfo file has warnings"; exit 1
fi
for part in '<summary xml:lang="fr">' '<p xml:lang="fr">' '<screenshot type="default">' '<image>https://' \
            '<project_license>' '<content_rating type="oars-1.1"'; do
  grep -qF "$part" "$unpacked/$metainfo" || { echo "the metainfo file has no $part"; exit 1; }
done
launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$unpacked/$metainfo")"
[ -e "$unpacked/usr/share/applications/$launchable" ] ||
  { echo "the metainfo file launches $launchable, which is not installed"; exit 1; }
echo "metainfo: $(grep -cE '^[IP]: ' <<<"$validation" || true) remarks, no warning"
# The icon named by the entry is the one installed in the theme.
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[ -e "$unpacked/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || { echo "icon $icon not installed"; exit 1; }
# The menu starts the program in the installed sample catalogue, so that it opens on articles.
folder="$(sed -n 's/^Path=//p' "$desktop")"
[ "$folder" = /usr/share/kavriontdm/sample ] ||
  { echo "the entry starts the program in '$folder', not in the sample catalogue"; exit 1; }
command="$(sed -n 's/^Exec=//p' "$desktop")"

# The entry's command and folder, within the unpacked tree.
start_folder="$unpacked$folder"
program="$(PATH="$unpacked/usr/bin:$PATH" command -v "$command")"
[ "$program" = "$unpacked/usr/bin/KavrionTdM" ] || { echo "the entry's command is not the packaged program"; exit 1; }
[ -s "$start_folder/rub.txt" ] && [ -s "$start_folder/tdm.txt" ] ||
  { echo "the entry's folder holds no catalogue"; exit 1; }

export XDG_RUNTIME_DIR="$unpacked/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The unpacked program must start there and stay up until it is stopped.
cd "$start_folder"
QT_QPA_PLATFORM=offscreen "$program" 2>/dev/null &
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

# On a real display, started the same way, it shows the whole sample catalogue, as a screen reader
# reads it: every article in the grid and their count in the status bar.
tests/ui/atspi/run.sh "$program" "$start_folder" >"$unpacked/atspi.log" 2>&1 ||
  { cat "$unpacked/atspi.log"; echo "the unpacked program does not show the sample catalogue"; exit 1; }
grep -E '^ok   status panel .Nombre d.articles. reads .[1-9][0-9]* articles' "$unpacked/atspi.log"
echo "package check passed"
