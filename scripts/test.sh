#!/usr/bin/env bash
# Installs what is missing, builds the dev and asan presets, and runs the whole suite in both.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset" -j2
done

if [ -x scripts/extra-checks.sh ]; then
  scripts/extra-checks.sh
fi
