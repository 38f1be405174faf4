#!/usr/bin/env bash
# Times the converter as a whole process on generated task files of 1, 10 and
# 100 MB beside `base64` on the same file, the machine's baseline, then runs the
# stage benchmarks (1 MB) and the window benchmarks (10 MB). Sizes can be given
# as arguments: bench/run.sh 1M 10M.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QUIZMELT_EXTRA_PACKAGES="libbenchmark-dev python3 time" \
QUIZMELT_CMAKE_ARGS="-DQUIZMELT_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release" \
    "$root/scripts/setup.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=("${@:-1M 10M 100M}")
read -r -a sizes <<<"${sizes[*]}"

printf '%-6s %10s %10s %12s %10s %8s\n' size seconds "MB/s" "peak MB" base64_s ratio
for size in "${sizes[@]}"; do
    input="$work/tasks-$size.qst"
    python3 "$root/bench/generate_tasks.py" "$size" "$input"
    printf '\x89PNG\r\n\x1a\n' >"$work/picture.png"
    mb=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.2f", b / 1048576 }')
    /usr/bin/time -f '%e %M' -o "$work/time" \
        "$root/build/bin/quizmelt-convert" -q -o "$work/out.xml" "$input" >/dev/null
    read -r seconds peak_kb <"$work/time"
    /usr/bin/time -f '%e' -o "$work/base" base64 "$input" >/dev/null
    base=$(cat "$work/base")
    awk -v s="$size" -v t="$seconds" -v m="$mb" -v k="$peak_kb" -v b="$base" 'BEGIN {
        printf "%-6s %10.2f %10.1f %12.1f %10.2f %8.1f\n", s, t, m / (t > 0 ? t : 0.01),
               k / 1024, b, t / (b > 0 ? b : 0.01) }'
done

# Bringing in a GIFT file against converting the task text it yields: the
# import may cost at most half again.
echo
gift="$work/bank.gift"
python3 "$root/bench/generate_gift.py" 10M "$gift"
"$root/build/bin/quizmelt-convert" -q --to tasks -o "$work/bank.qst" "$gift"
printf '%-22s %10s\n' "10 MB GIFT" seconds
for round in 1 2 3; do
    /usr/bin/time -f '%e' -o "$work/gift-time" "$root/build/bin/quizmelt-convert" -q -o "$work/g.xml" "$gift"
    /usr/bin/time -f '%e' -o "$work/qst-time" "$root/build/bin/quizmelt-convert" -q -o "$work/q.xml" "$work/bank.qst"
    awk -v g="$(cat "$work/gift-time")" -v q="$(cat "$work/qst-time")" \
        'BEGIN { printf "import and conversion %6.2f   task text alone %6.2f   ratio %.2f\n", g, q, g / (q > 0 ? q : 0.01) }'
done

echo
"$root/build/bin/quizmelt_bench" --benchmark_counters_tabular=true
echo
"$root/build/bin/quizmelt_window_bench" --benchmark_counters_tabular=true
