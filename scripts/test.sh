#!/usr/bin/env bash
# The whole suite: installs what is missing, checks the sources' format, builds and tests the dev
# preset, runs the static analysis over its compile commands, builds the Debian package and
# starts it unpacked, cross-builds the core and its tests for Windows and runs them under Wine,
# runs every fuzz target for a short while, then builds and tests the asan preset.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

build_and_test() {
  echo "== $1 build"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  echo "== $1 tests"
  ctest --preset "$1" -j2
}

echo "== format"
# The sources as .clang-format lays them out (Debian 12's clang-format 14).
git ls-files -z '*.cpp' '*.h' ':!:bench/anchors/*' | xargs -0 clang-format --dry-run --Werror

build_and_test dev

echo "== static analysis"
bash scripts/static-analysis.sh build/dev

echo "== package"
bash scripts/check-package.sh build/dev

echo "== windows: the core cross-built with MinGW-w64, its tests under Wine"
build_and_test windows-cross
# GoogleTest's own summary of each shard: how many cases ran, passed and were skipped, and why.
grep -aE '^\[  (PASSED|SKIPPED|FAILED) +\]|^\[==========\] .* ran' build/windows-cross/Testing/Temporary/LastTest.log || true

echo "== fuzz (${KAVRION_FUZZ_SECONDS:-30} s per target)"
bash fuzz/run.sh "${KAVRION_FUZZ_SECONDS:-30}"

build_and_test asan
