#!/usr/bin/env bash
# Static analysis of src/: clang-tidy with the checks of .clang-tidy over every source file, and
# clazy's level 1 over the Qt part (src/ui and the main block), both from the compile commands
# of a build folder (build/dev by default). Prints every finding; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
jobs="${KAVRION_ANALYSIS_JOBS:-2}"
[ -f "$build/compile_commands.json" ] || { echo "static-analysis: no $build/compile_commands.json" >&2; exit 1; }

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0

# The Windows side of the file layer (src/catalogue/win32) is not in this build's commands: the
# windows-cross build compiles it with every warning an error.
sources=('src/*.cpp' ':!:src/catalogue/win32/*')
echo "clang-tidy: $(git ls-files "${sources[@]}" | wc -l) files"
git ls-files -z "${sources[@]}" |
  xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=1
grep -E '(warning|error):' "$log" | sort -u || true

echo "clazy (level 1): $(git ls-files 'src/ui/*.cpp' src/KavrionTdM.cpp | wc -l) files"
git ls-files -z 'src/ui/*.cpp' src/KavrionTdM.cpp |
  xargs -0 -P "$jobs" -n 4 clazy-standalone -p "$build" -checks=level1 --header-filter='/src/' \
    --extra-arg=-Werror >"$log" 2>&1 || status=1
grep -E '(warning|error)' "$log" | grep -v '^[0-9]* \(warning\|error\)s\? generated' | sort -u || true

[ "$status" -eq 0 ] && echo "static analysis: no finding"
exit "$status"
