#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them.
#   scripts/fuzz.sh [seconds [jobs]]  searches each target in turn for that long (default 600 s)
#                                     in that many processes (default: one per core), keeping
#                                     what it learns, on texts of any length up to 100000 bytes
#   scripts/fuzz.sh --smoke           only the short fixed-seed CTest runs that scripts/test.sh does
# The targets: parse_integer_fuzz holds ParseInteger against an independent model;
# form_reader_fuzz holds the form-description reader to its contract on any text.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [seconds [jobs]] | --smoke" >&2
    exit 2
}
mode="${1:-600}"
jobs="${2:-$(nproc)}"
if [[ $# -gt 2 || ("$mode" != --smoke && ! "$mode" =~ ^[1-9][0-9]*$) || ! "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    usage
fi
[[ "$mode" == --smoke && $# -gt 1 ]] && usage

# Only the portable code and the fuzz targets: no toolkit, no GoogleTest, no benchmarks.
build="build-fuzz"
targets=(parse_integer_fuzz form_reader_fuzz)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRADIX_BACKEND=none -DRADIX_BUILD_FUZZERS=ON -DRADIX_BUILD_BENCHMARKS=OFF \
    -DBUILD_TESTING=OFF -DRADIX_WERROR=ON >/dev/null
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

if [[ "$mode" == --smoke ]]; then
    ctest --test-dir "$build/fuzz" --output-on-failure -j "$(nproc)"
    exit 0
fi

# The corpus of each target grows from run to run in the build directory; the seeds are only
# read. Findings of earlier runs stay where they are; the report names only this run's.
failed=0
for target in "${targets[@]}"; do
    name="${target%_fuzz}"
    run="$build/fuzz/long/$name"
    mkdir -p "$run/corpus"
    touch "$run/started"
    echo "Fuzzing $target for $mode s in $jobs processes; findings go to $run/"
    if "$build/fuzz/$target" -max_total_time="$mode" -fork="$jobs" -timeout=10 \
        -max_len=100000 -len_control=0 -dict="fuzz/$name.dict" -artifact_prefix="$run/" \
        "$run/corpus" "fuzz/corpus/$name" >"$run/log" 2>&1; then
        echo "  nothing found; the corpus now holds $(find "$run/corpus" -type f | wc -l) inputs."
        continue
    fi
    failed=1
    grep -E '^ParseInteger\(|^ReadFormDescription|^The model|ERROR' "$run/log" | sort -u >&2 || true
    echo "  Full log in $run/log. Rerun an input with $build/fuzz/$target <file>:" >&2
    find "$run" -maxdepth 1 -type f -newer "$run/started" \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) >&2
done
exit "$failed"
