#!/usr/bin/env bash
# Fuzzes the conversion for SECONDS (default 60), starting from the golden task
# texts and the saved regression cases. A crash, a hang (over 10 s for one
# input) or a faulty document stops it with exit status 1 and leaves the input
# in BUILD/fuzz-run/artifacts/. More libFuzzer options may follow.
# Usage: fuzz/run.sh [SECONDS] [BUILD] [-option=value ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$(cd "${2:-$root/build-sanitize}" && pwd)
shift $(($# < 2 ? $# : 2))

work="$build/fuzz-run"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$root"/tests/data/golden/*.txt "$root"/tests/data/import/moodle4.xml "$work/corpus/"
# Relative image names are looked up in the current folder: keep them in the fixture.
cd "$root/fuzz/fixture"
exec "$build/bin/quizmelt_fuzz" \
    -dict="$root/fuzz/conversion.dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$@" "$work/corpus" "$root/fuzz/regressions"
