#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running KavrionTdM need.
# Idempotent: when everything is present it does nothing and prints nothing.
set -euo pipefail

packages=(
  qt6-base-dev qt6-svg-dev cmake ninja-build g++ clang clang-format clang-tidy clazy libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation poppler-utils
  xvfb xauth xdotool imagemagick x11-utils
  at-spi2-core dbus-x11 python3-pyatspi desktop-file-utils appstream
  qt6-translations-l10n
  libcups2-dev cups cups-client
  sqlite3 mawk
  g++-mingw-w64-x86-64-posix wine wine64 googletest
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
