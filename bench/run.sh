#!/usr/bin/env bash
# Times the converter as a whole process: generated task files of 1 and 10 MB
# beside `base64` on the same file, then the goals, each compared command run in
# turn with the converter, medians over the rounds of the ratios of the same
# round, and each goal printed with its figure and "met" or "NOT met":
#   - a 100 MB task text to a test document: at most 12 times `base64` on the
#     file, peak memory at most 3 times the file;
#   - a 10 MB GIFT bank to a test document: at least 10 times faster than
#     gift-pegjs 1.0.2 parsing the file alone, peak at most 4 times the file;
#   - a 100 MB test document read back to task text: at most 4 times
#     `xmllint --stream --noout` on it, peak at most 2 times the document;
#   - Moodle XML, GIFT and Aiken from a 10 MB task text: each at most the time
#     of its test document.
# Then the stage benchmarks (1 MB) and the window benchmarks (10 MB).
# Sizes of the table can be given as arguments (bench/run.sh 1M 10M);
# QUIZMELT_BENCH_ROUNDS sets the rounds of the goals (at least 5);
# QUIZMELT_BENCH_GOALS_ONLY=1 leaves out the stage and window benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QUIZMELT_EXTRA_PACKAGES="libbenchmark-dev python3 time" \
QUIZMELT_CMAKE_ARGS="-DQUIZMELT_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release" \
    "$root/scripts/setup.sh"

convert="$root/build/bin/quizmelt-convert"
export NODE_PATH="$root/build/npm/node_modules"
rounds=${QUIZMELT_BENCH_ROUNDS:-5}
((rounds >= 5)) || rounds=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=("${@:-1M 10M}")
read -r -a sizes <<<"${sizes[*]}"
printf '\x89PNG\r\n\x1a\n' >"$work/picture.png"

# Runs a command, its output dropped, and prints its seconds and peak kilobytes.
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
    cat "$work/time"
}

file_size() { stat -c %s "$1"; }

# A over B, a line of a list of ratios; a time too short to tell counts as 0.01 s.
ratio_line() { awk -v a="$1" -v b="$2" 'BEGIN { print a / (b > 0 ? b : 0.01) }'; }

# A peak in KB over a file's size in bytes, a line of a list of ratios.
peak_line() { awk -v k="$1" -v n="$2" 'BEGIN { print k * 1024 / n }'; }

# The median, lowest and highest of the numbers on standard input: "median low-high".
summary() {
    grep . | sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.2f %.2f-%.2f", m, v[1], v[NR] }'
}

# Prints a goal: its name, the median with its range, and whether the median
# is at most (le) or at least (ge) the bound.
goal() {
    local name=$1 values=$2 relation=$3 bound=$4 unit=$5
    local median range verdict
    read -r median range <<<"$(summary <<<"$values")"
    verdict=$(awk -v m="$median" -v b="$bound" -v r="$relation" \
        'BEGIN { ok = r == "le" ? m <= b : m >= b; print ok ? "met" : "NOT met" }')
    printf '%-58s %7s%s (rounds %s%s; goal %s %s%s)  %s\n' "$name" "$median" "$unit" "$range" "$unit" \
        "$([ "$relation" = le ] && echo "at most" || echo "at least")" "$bound" "$unit" "$verdict"
}

printf '%-6s %10s %10s %12s %10s %8s\n' size seconds "MB/s" "peak MB" base64_s ratio
for size in "${sizes[@]}"; do
    input="$work/tasks-$size.qst"
    python3 "$root/bench/generate_tasks.py" "$size" "$input"
    mb=$(awk -v b="$(file_size "$input")" 'BEGIN { printf "%.2f", b / 1048576 }')
    read -r seconds peak_kb <<<"$(measure "$convert" -q -o "$work/out.xml" "$input")"
    read -r base _ <<<"$(measure base64 "$input")"
    awk -v s="$size" -v t="$seconds" -v m="$mb" -v k="$peak_kb" -v b="$base" 'BEGIN {
        printf "%-6s %10.2f %10.1f %12.1f %10.2f %8.1f\n", s, t, m / (t > 0 ? t : 0.01),
               k / 1024, b, t / (b > 0 ? b : 0.01) }'
done

echo
echo "Goals, $rounds rounds each"

# A 100 MB task text to a test document, beside base64.
tasks100="$work/tasks-100M.qst"
[ -f "$tasks100" ] || python3 "$root/bench/generate_tasks.py" 100M "$tasks100"
bytes=$(file_size "$tasks100")
ratios="" peaks=""
for ((round = 0; round < rounds; ++round)); do
    read -r seconds peak_kb <<<"$(measure "$convert" -q -o "$work/out.xml" "$tasks100")"
    read -r base _ <<<"$(measure base64 "$tasks100")"
    ratios+="$(ratio_line "$seconds" "$base")"$'\n'
    peaks+="$(peak_line "$peak_kb" "$bytes")"$'\n'
done
goal "100 MB task text: time against base64" "$ratios" le 12 x
goal "100 MB task text: peak memory against the file" "$peaks" le 3 x

# A 10 MB GIFT bank, beside gift-pegjs reading every question of it.
gift="$work/bank.gift"
python3 "$root/bench/generate_gift.py" 10M "$gift"
bytes=$(file_size "$gift")
questions=$(grep -c $'^\r$' "$gift")
read_by_peg=$(node "$root/bench/gift_pegjs_parse.js" "$gift")
if [ "$read_by_peg" != "$questions" ]; then
    echo "gift-pegjs read $read_by_peg questions of $questions" >&2
    exit 1
fi
ratios="" peaks=""
for ((round = 0; round < rounds; ++round)); do
    read -r seconds peak_kb <<<"$(measure "$convert" -q -o "$work/g.xml" "$gift")"
    read -r peg _ <<<"$(measure node "$root/bench/gift_pegjs_parse.js" "$gift")"
    ratios+="$(ratio_line "$peg" "$seconds")"$'\n'
    peaks+="$(peak_line "$peak_kb" "$bytes")"$'\n'
done
goal "10 MB GIFT bank: times faster than gift-pegjs ($questions q.)" "$ratios" ge 10 x
goal "10 MB GIFT bank: peak memory against the file" "$peaks" le 4 x

# A test document of about 100 MB (from a 31 MB task text) read back, beside xmllint.
python3 "$root/bench/generate_tasks.py" 31M "$work/tasks-31M.qst"
document="$work/document.xml"
"$convert" -q -o "$document" "$work/tasks-31M.qst"
rm -f "$work/tasks-31M.qst"
bytes=$(file_size "$document")
ratios="" peaks=""
for ((round = 0; round < rounds; ++round)); do
    read -r seconds peak_kb <<<"$(measure "$convert" -q --to tasks -o "$work/back.qst" "$document")"
    read -r lint _ <<<"$(measure xmllint --stream --noout "$document")"
    ratios+="$(ratio_line "$seconds" "$lint")"$'\n'
    peaks+="$(peak_line "$peak_kb" "$bytes")"$'\n'
done
goal "$((bytes / 1048576)) MB test document read back: time against xmllint" "$ratios" le 4 x
goal "$((bytes / 1048576)) MB test document read back: peak against the document" "$peaks" le 2 x
rm -f "$document" "$work/back.qst"
rm -rf "$work/back_pictures"

# Moodle XML, GIFT and Aiken from a 10 MB task text, each beside the test document.
tasks10="$work/tasks-10M.qst"
[ -f "$tasks10" ] || python3 "$root/bench/generate_tasks.py" 10M "$tasks10"
for format in moodle gift aiken; do
    ratios=""
    for ((round = 0; round < rounds; ++round)); do
        read -r seconds _ <<<"$(measure "$convert" -q --to "$format" -o "$work/out.$format" "$tasks10")"
        read -r document_seconds _ <<<"$(measure "$convert" -q -o "$work/out.xml" "$tasks10")"
        ratios+="$(ratio_line "$seconds" "$document_seconds")"$'\n'
    done
    goal "10 MB task text as $format: time against the test document" "$ratios" le 1 x
done

[ -z "${QUIZMELT_BENCH_GOALS_ONLY:-}" ] || exit 0
echo
"$root/build/bin/quizmelt_bench" --benchmark_counters_tabular=true
echo
"$root/build/bin/quizmelt_window_bench" --benchmark_counters_tabular=true
