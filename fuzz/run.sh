#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one for a bounded time.
#   fuzz/run.sh [seconds per target] [target ...]
# Seeds come from the test fixtures; findings are written to build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-45}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in build/fuzz/fuzz/fuzz_*; do targets+=("$(basename "$bin")"); done
fi

work=build/fuzz/corpus
findings=build/fuzz/findings
failed=0
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus" "$findings/$target"
  # Seeds: every fixture file, and for the whole-load target the fixture pairs joined as it expects.
  for f in tests/data/*/*.txt fuzz/seeds/"$target"/*; do
    [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')" 2>/dev/null || true
  done
  if [ "$target" = fuzz_load_data ] || [ "$target" = fuzz_export ]; then
    for dir in tests/data/*/ tests/data/export/*/; do
      [ -f "$dir/rub.txt" ] && [ -f "$dir/tdm.txt" ] || continue
      {
        cat "$dir/rub.txt"; printf '\n=====\n'; cat "$dir/tdm.txt"
        # The export target takes a filter as a third part.
        if [ "$target" = fuzz_export ] && [ -f "$dir/filter.txt" ]; then printf '\n=====\n'; cat "$dir/filter.txt"; fi
      } > "$corpus/pair-$(basename "$dir")"
    done
  fi
  echo "== $target (${seconds}s)"
  if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/$target/" -print_final_stats=1 "$corpus" 2>"$findings/$target/log.txt"; then
    echo "FAILED: $target (see $findings/$target/log.txt)"
    tail -40 "$findings/$target/log.txt"
    failed=1
  fi
  grep -E 'stat::number_of_executed_units' "$findings/$target/log.txt" || true
done
exit $failed
