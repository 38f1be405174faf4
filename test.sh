#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Then builds the engine,
# the converter and their tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, build-sanitize/), fuzzes the conversion for
# QUIZMELT_FUZZ_SECONDS (60; 0 leaves the fuzzing out) and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")"
export QUIZMELT_EXTRA_PACKAGES="${QUIZMELT_EXTRA_PACKAGES:-} libxml2-dev clang libclang-rt-14-dev"
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

sanitize_start=$SECONDS
# Line tables are all a sanitizer's report needs, and -O1 builds quicker than -O2.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DQUIZMELT_BUILD_APP=OFF \
    -DQUIZMELT_SANITIZE=ON -DQUIZMELT_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
fuzz_seconds=${QUIZMELT_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    echo "Fuzzing the conversion for $fuzz_seconds s"
    if ! fuzz/run.sh "$fuzz_seconds" build-sanitize >build-sanitize/fuzz.log 2>&1; then
        tail -n 80 build-sanitize/fuzz.log
        echo "The fuzzer found a fault; the input is in build-sanitize/fuzz-run/artifacts/" >&2
        exit 1
    fi
    grep '^stat::' build-sanitize/fuzz.log
fi
echo "Sanitizer build and fuzzing: $((SECONDS - sanitize_start)) s so far"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
