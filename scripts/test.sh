#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test:
#   1. the host build (GCC) with warnings as errors, benchmarks included, and all its tests
#   2. the same with clang, AddressSanitizer, UndefinedBehaviorSanitizer and leak detection
#   3. the short fuzzing runs
#   4. the Windows cross build and its tests under Wine, once scripts/build-windows.sh exists
# Each stage has a build directory of its own; the first failure stops the run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
started=$SECONDS
stage() {
    printf '\n=== %s (%d s so far)\n' "$1" "$((SECONDS - started))"
}

# A hung test must not hang the run: each one ends after this many seconds at most, unless it
# sets a shorter time of its own.
test_timeout=300

stage "Installing what is missing"
scripts/install-deps.sh test

stage "Host build: GCC, warnings as errors, every target"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRADIX_BACKEND=qt \
    -DRADIX_WERROR=ON -DRADIX_BUILD_BENCHMARKS=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
stage "Host build: every test"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout "$test_timeout"

# clang here, so that both compilers build the program with warnings as errors on every run.
stage "Sanitizer build: clang, ASan + UBSan + leak detection, warnings as errors"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRADIX_BACKEND=qt -DRADIX_WERROR=ON -DRADIX_SANITIZE=ON -DRADIX_BUILD_BENCHMARKS=OFF \
    -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan -j "$jobs"
stage "Sanitizer build: every test"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout "$test_timeout"

# The fuzzers need clang's libFuzzer, so they have a build directory of their own; their tests
# are short fixed-seed runs.
stage "Fuzzing: the short runs"
scripts/fuzz.sh --smoke

if [[ -x scripts/build-windows.sh ]]; then
    stage "Windows cross build"
    scripts/build-windows.sh build-win32
    stage "Windows build: every test, under Wine"
    ctest --test-dir build-win32 --output-on-failure -j "$jobs" --timeout "$test_timeout"
else
    stage "Windows cross build: skipped, scripts/build-windows.sh is not there yet"
fi

stage "Every stage passed"
