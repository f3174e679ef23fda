#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them.
#   scripts/fuzz.sh [seconds]   searches for a disagreement with the model for that long
#                               (default 600), on every core, keeping what it learns
#   scripts/fuzz.sh --smoke     only the short fixed-seed CTest run that scripts/test.sh does
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-600}"
if [[ "$mode" != --smoke && ! "$mode" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds] | --smoke" >&2
    exit 2
fi

# Only the conversion code and the fuzz targets: no toolkit, no GoogleTest, no benchmarks.
build="build-fuzz"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRADIX_BACKEND=none -DRADIX_BUILD_FUZZERS=ON -DRADIX_BUILD_BENCHMARKS=OFF \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target parse_integer_fuzz -j "$(nproc)"

if [[ "$mode" == --smoke ]]; then
    ctest --test-dir "$build/fuzz" --output-on-failure
    exit 0
fi

# The corpus grows from run to run in the build directory; the seeds are only read. Findings of
# earlier runs stay where they are; the report names only this run's.
run="$build/fuzz/long"
mkdir -p "$run/corpus"
touch "$run/started"
echo "Fuzzing ParseInteger for $mode s on $(nproc) cores; findings go to $run/"
if ! "$build/fuzz/parse_integer_fuzz" -max_total_time="$mode" -fork="$(nproc)" -max_len=256 \
    -dict=fuzz/parse_integer.dict -artifact_prefix="$run/" \
    "$run/corpus" fuzz/corpus/parse_integer >"$run/log" 2>&1; then
    grep -E '^ParseInteger\(|^The model|ERROR' "$run/log" | sort -u >&2 || true
    echo "Full log in $run/log. Rerun an input with $build/fuzz/parse_integer_fuzz <file>:" >&2
    find "$run" -maxdepth 1 -type f -newer "$run/started" \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) >&2
    exit 1
fi
echo "No disagreement in $mode s; the corpus now holds $(find "$run/corpus" -type f | wc -l) inputs."
