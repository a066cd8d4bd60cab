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

# The Windows side of the file layer (src/catalogue/win32) is not in this build's commands: the
# windows-cross build compiles it with every warning an error.
sources=('src/*.cpp' ':!:src/catalogue/win32/*')
echo "clang-tidy: $(git ls-files "${sources[@]}" | wc -l) files"
git ls-files -z "${sources[@]}" |
  xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=1
grep -E '(warning|error):' "$log" | sort -u || true

# Headers are reached through each library's include folder in the build tree, a link to its
# source folder: both paths are the project's own.
headers='/(src|include/kavrion_[a-z_]+)/'
# Left out of clazy's levels, each for its reason:
# - copyable-polymorphic: the catalogue's errors are polymorphic and thrown by copy, as every
#   exception is; the interfaces it also names are never copied, being held by reference.
# - missing-qobject-macro: the subclasses without it (the application object, which overrides
#   notify only, and the helpers private to a file: event filters, a style, a size grip) declare
#   no signal, slot or property and are never cast with qobject_cast; a meta-object of their own
#   would serve nothing.
# - ctor-missing-parent-argument: those same helpers are made by one owner that gives them their
#   parent; a parent argument would be a choice nobody makes.
clazy_checks=level2,no-copyable-polymorphic,no-missing-qobject-macro,no-ctor-missing-parent-argument

echo "clazy ($clazy_checks): $(git ls-files 'src/ui/*.cpp' src/KavrionTdM.cpp | wc -l) files"
git ls-files -z 'src/ui/*.cpp' src/KavrionTdM.cpp |
  xargs -0 -P "$jobs" -n 4 clazy-standalone -p "$build" -checks="$clazy_checks" --header-filter="$headers" \
    --extra-arg=-Werror >"$log" 2>&1 || status=1
grep -E '(warning|error)' "$log" | grep -v '^[0-9]* \(warning\|error\)s\? generated' | sort -u || true

[ "$status" -eq 0 ] && echo "static analysis: no finding"
exit "$status"
