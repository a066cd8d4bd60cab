#!/usr/bin/env bash
# Times the catalogue core against the tools a user would otherwise reach for, in one run, and
# prints the medians and the ratios ours/anchor.
#
#   bench/compare.sh [SIZES...]          default: 1000000 10000000
#   REPEAT=5 bench/compare.sh 1000000
#
# Builds an optimised tree of its own (build/compare: core, driver and anchors only, so that the
# release preset keeps its settings), generates the catalogues once into
# build/bench-cache/<N>/ (seed 1) and reuses them. Every measure is repeated REPEAT times, the
# measures interleaved so that a busy spell of a shared machine hits them all alike; the median of
# each is kept. Times are wall-clock milliseconds. The ratio is ours / anchor: below 1 is faster.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build/compare"
cache="$root/build/bench-cache"
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000000 10000000)
export LC_ALL=C

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRION_BUILD_BENCH=ON \
    -DKAVRION_BUILD_UI=OFF -DKAVRION_BUILD_TESTS=OFF -DKAVRION_BENCH_CACHE="$cache" >/dev/null
cmake --build "$build" --target gen-catalogue kavrion-query anchor-read-count anchor-memmem >/dev/null

query="$build/bench/kavrion-query"
readcount="$build/bench/anchor-read-count"
memmem="$build/bench/anchor-memmem"

now_ns() { date +%s%N; }

# Median of numbers on stdin.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall time of a command in ms, its output written to a file. Not to /dev/null: GNU grep stops
# at the first match when its output goes there, and the program's export writes a real file.
wall_ms() {
    local start end
    start=$(now_ns)
    "$@" >"$work/out"
    end=$(now_ns)
    echo $(((end - start) / 1000)) | awk '{ printf "%.3f\n", $1 / 1000 }'
}

# Peak resident memory of a command, in KiB.
peak_kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }

filters=(
    "contains|Description like '*ampli*'|%ampli%|LIKE|ampli"
    "starts-with|Description like 'ampli*'|ampli%|LIKE|^ampli"
    "equals|Description = 'courrier des lecteurs'|courrier des lecteurs|EQ|"
    "set-pattern|Description like '*ampli[!f]*'||GLOB|"
    "rubrique|Rubrique=3|Rubrique=3|NUM|"
    "year-month|Year=1998 and Month=3|Year=1998 AND Month=3|NUM|"
    "series|Serie=1002|Serie=1002|NUM|"
    "one-letter-a|Description like '*a*'|%a%|LIKE|a"
    "one-letter-e|Description like '*e*'|%e%|LIKE|e"
    "two-letters|Description like '*de*'|%de%|LIKE|de"
)
# The texts grep looks for: each filter that searches a text is also set beside grep of that text.
grep_texts=(ampli a e de)

for n in "${sizes[@]}"; do
    dir="$cache/$n"
    if [ ! -f "$dir/tdm.txt" ]; then
        echo "generating $n articles into $dir" >&2
        rm -rf "$dir.part"
        "$build/tools/gen-catalogue" --seed 1 --articles "$n" --out "$dir.part"
        mv "$dir.part" "$dir"
    fi
    tdm="$dir/tdm.txt"
    # sqlite's .import wants the same number of fields on every line: pad to 8, drop the header.
    if [ ! -f "$dir/tdm8.tsv" ]; then
        mawk -F'\t' -v OFS='\t' 'NR > 1 { sub(/\r$/, ""); $8 = $8; print }' "$tdm" >"$dir/tdm8.tsv"
    fi
    repeat=${REPEAT:-$([ "$n" -ge 5000000 ] && echo 3 || echo 5)}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    declare -A samples=()
    add() { samples[$1]+="$2 "; }

    sqlite_script="$work/queries.sql"
    {
        echo "CREATE TABLE tdm(Id INTEGER, Description TEXT, Rubrique INTEGER, Year INTEGER, Month INTEGER, Page INTEGER, Serie INTEGER, Tort INTEGER);"
        echo ".mode tabs"
        echo ".import $dir/tdm8.tsv tdm"
        echo ".timer on"
        echo "SELECT count(*) FROM tdm WHERE Description LIKE '%ampli%';"
        echo "SELECT count(*) FROM tdm WHERE Description LIKE 'ampli%';"
        echo "SELECT count(*) FROM tdm WHERE lower(Description) = lower('courrier des lecteurs');"
        echo "SELECT count(*) FROM tdm WHERE Description GLOB '*[aA][mM][pP][lL][iI][!fF]*';"
        echo "SELECT count(*) FROM tdm WHERE Rubrique=3;"
        echo "SELECT count(*) FROM tdm WHERE Year=1998 AND Month=3;"
        echo "SELECT count(*) FROM tdm WHERE Serie=1002;"
        echo "SELECT count(*) FROM tdm WHERE Description LIKE '%a%';"
        echo "SELECT count(*) FROM tdm WHERE Description LIKE '%e%';"
        echo "SELECT count(*) FROM tdm WHERE Description LIKE '%de%';"
    } >"$sqlite_script"
    sqlite_names=(contains starts-with equals set-pattern rubrique year-month series one-letter-a one-letter-e two-letters)

    query_args=(--repeat 1)
    for f in "${filters[@]}"; do
        IFS='|' read -r _ expr _ _ _ <<<"$f"
        query_args+=(--filter "$expr")
    done
    query_args+=(--walk "Description like '*ampli*'" --export "" "$work/ours.txt")

    echo "== $n articles, $(stat -c %s "$tdm") bytes, $repeat runs" >&2
    for ((r = 1; r <= repeat; r++)); do
        echo "   run $r/$repeat" >&2
        cat "$tdm" >/dev/null  # the file in the page cache for every tool alike
        add cat "$(wall_ms cat "$tdm")"
        add wc "$(wall_ms wc -l "$tdm")"
        add readcount "$(wall_ms "$readcount" "$tdm")"
        add readchunk "$(wall_ms "$readcount" --chunk "$tdm")"
        add load-process "$(wall_ms "$query" "$dir" --repeat 1)"
        for text in "${grep_texts[@]}"; do
            add "grep-$text" "$(wall_ms grep -c -i -F "$text" "$tdm")"
        done
        add mawk-contains "$(wall_ms mawk -F'\t' 'NR > 1 && tolower($2) ~ /ampli/ { n++ } END { print n }' "$tdm")"
        add mawk-export "$(wall_ms mawk -F'\t' -f "$here/anchors/export.awk" "$dir/rub.txt" "$tdm" "$tdm")"
        add sqlite-import "$(wall_ms sqlite3 :memory: "CREATE TABLE tdm(Id INTEGER, Description TEXT, Rubrique INTEGER, Year INTEGER, Month INTEGER, Page INTEGER, Serie INTEGER, Tort INTEGER);" ".mode tabs" ".import $dir/tdm8.tsv tdm")"
        # Queries over the loaded table: sqlite's own timer, in seconds.
        i=0
        while read -r seconds; do
            add "sqlite-${sqlite_names[$i]}" "$(awk -v s="$seconds" 'BEGIN { printf "%.3f", s * 1000 }')"
            i=$((i + 1))
        done < <(sqlite3 :memory: <"$sqlite_script" 2>&1 | awk '/^Run Time:/ { print $4 }')
        # memmem over the title bytes, timed inside the anchor.
        add memmem "$("$memmem" "$tdm" ampli 3 | awk '/^memmem_ms/ { print $2 }')"
        # The program: load, each filter, a walk and the export, timed inside the driver.
        while IFS=$'\t' read -r key value rest; do
            case "$key" in
            load_ms) add load "$value" ;;
            filter_ms)
                for f in "${filters[@]}"; do
                    IFS='|' read -r name expr _ _ _ <<<"$f"
                    [ "$expr" = "${rest#*$'\t'}" ] && add "ours-$name" "$value"
                done
                ;;
            walk_ms) add ours-walk "$value" ;;
            export_ms) add ours-export "$value" ;;
            esac
        done < <("$query" "$dir" "${query_args[@]}")
    done

    med() { tr ' ' '\n' <<<"${samples[$1]:-}" | { grep . || true; } | median; }
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
    row() {  # label, ours-key, anchor-label, anchor-key, target
        local ours anchor
        ours=$(med "$2")
        anchor=$(med "$4")
        printf '| %s | %s | %s | %s | %s | %s |\n' "$1" "$ours" "$3" "$anchor" "$(ratio "$ours" "$anchor")" "$5"
    }

    size=$(stat -c %s "$tdm")
    echo
    echo "### $n articles (tdm.txt $((size / 1000000)) MB, median of $repeat runs, ms)"
    echo
    echo "| measure | ours | anchor | anchor ms | ours/anchor | target |"
    echo "|---|---|---|---|---|---|"
    row "load (in process)" load "read()+memchr, whole file" readcount "≤ 1.0"
    row "load (in process)" load "read()+memchr, 1 MiB chunks" readchunk "-"
    row "load (whole process)" load-process "read()+memchr, whole file" readcount "-"
    row "load (in process)" load "sqlite3 .import" sqlite-import "≤ 0.2"
    row "load (in process)" load "cat" cat "-"
    row "load (in process)" load "wc -l" wc "-"
    for f in "${filters[@]}"; do
        IFS='|' read -r name expr _ _ _ <<<"$f"
        row "filter $name" "ours-$name" "sqlite3 over loaded table" "sqlite-$name" "≤ 0.2"
    done
    for name in contains starts-with equals set-pattern; do
        row "filter $name" "ours-$name" "grep -c -i -F ampli" grep-ampli "≤ 0.25"
    done
    for f in "${filters[@]}"; do
        IFS='|' read -r name _ _ _ text <<<"$f"
        case "$name" in one-letter-* | two-letters) row "filter $name" "ours-$name" "grep -c -i -F $text" "grep-$text" "≤ 0.25" ;; esac
    done
    row "filter contains" ours-contains "memmem over titles" memmem "≤ 3.0"
    row "filter contains" ours-contains "mawk tolower ~ /ampli/" mawk-contains "-"
    row "walk of '*ampli*' selection" ours-walk "(none)" none "-"
    row "export, whole table" ours-export "mawk aligned export" mawk-export "≤ 0.2"

    echo
    echo "Peak resident memory (KiB):"
    echo
    echo '```'
    ours_peak=$("$query" "$dir" --repeat 1 | awk '/^peak_rss_kb/ { print $2 }')
    echo "  ours (load)            $ours_peak"
    echo "  ours / tdm.txt size    $(awk -v k="$ours_peak" -v s="$size" 'BEGIN { printf "%.2f", k * 1024 / s }')  (target ≤ 1.5)"
    "$query" "$dir" --repeat 1 | awk '/^rss_/ { printf "  %-22s %s\n", $1, $2 }'
    echo "  read()+memchr whole    $(peak_kb "$readcount" "$tdm")"
    echo "  sqlite3 .import        $(peak_kb sqlite3 :memory: "CREATE TABLE tdm(Id INTEGER, Description TEXT, Rubrique INTEGER, Year INTEGER, Month INTEGER, Page INTEGER, Serie INTEGER, Tort INTEGER);" ".mode tabs" ".import $dir/tdm8.tsv tdm")"
    echo "  mawk export            $(peak_kb mawk -F'\t' -f "$here/anchors/export.awk" "$dir/rub.txt" "$tdm" "$tdm")"
    echo '```'
    if ! cmp -s "$work/ours.txt" <(mawk -F'\t' -f "$here/anchors/export.awk" "$dir/rub.txt" "$tdm" "$tdm"); then
        echo "  note: the mawk export differs from ours" >&2
    fi
    rm -rf "$work"
    trap - EXIT
    unset samples
done
