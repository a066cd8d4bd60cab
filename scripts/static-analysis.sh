#!/usr/bin/env bash
# Static analysis of src/: clang-tidy with the checks of .clang-tidy over every source file, and
# clazy's levels 0 to 2 (less the checks named in clazy_checks, each with its reason) over the Qt
# part (src/ui and the main block), both from the compile commands of a build folder (build/dev
# by default). Prints every finding; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
jobs="${KAVRION_ANALYSIS_JOBS:-2}"
[ -f "$build/compile_commands.json" ] || { echo "static-analysis: no $build/compile_commands.json" >&2; exit 1; }

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0

echo "clang-tidy: $(git ls-files 'src/*.cpp' | wc -l) files"
git ls-files -z 'src/*.cpp' |
  xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=1
grep -E '(warning|error):' "$log" | sort -u || true

# Headers are reached through each library's include folder in the build tree, a link to its
# source folder: both paths are the project's own.
headers='/(src|include/kavrion_[a-z_]+)/'
clazy_checks=level2

echo "clazy ($clazy_checks): $(git ls-files 'src/ui/*.cpp' src/KavrionTdM.cpp | wc -l) files"
git ls-files -z 'src/ui/*.cpp' src/KavrionTdM.cpp |
  xargs -0 -P "$jobs" -n 4 clazy-standalone -p "$build" -checks="$clazy_checks" --header-filter="$headers" \
    --extra-arg=-Werror >"$log" 2>&1 || status=1
grep -E '(warning|error)' "$log" | grep -v '^[0-9]* \(warning\|error\)s\? generated' | sort -u || true

[ "$status" -eq 0 ] && echo "static analysis: no finding"
exit "$status"
