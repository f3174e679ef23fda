#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test:
#   1. the host build (GCC) with warnings as errors, benchmarks included, and all its tests
#   2. the same with clang, AddressSanitizer, UndefinedBehaviorSanitizer and leak detection
#   3. the short fuzzing runs
#   4. the Windows cross build and its tests under Wine, once scripts/build-windows.sh exists
#   5. the web build (emscripten) with its tests under node and in Chromium headless
#   6. the release (scripts/release.sh) made twice from two folders, and compared byte for byte
# Each stage has a build directory of its own; the first failure stops the run, and the last
# line names the stage that failed and its failed tests. Every run ends with the time each
# stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
started=$SECONDS
current_stage="" stage_started=$SECONDS failed_tests=""
stage_times=()

end_stage() {
    [[ -n "$current_stage" ]] || return 0
    stage_times+=("$(printf '%5d s  %s' "$((SECONDS - stage_started))" "$current_stage")")
}
stage() {
    end_stage
    current_stage="$1" stage_started=$SECONDS
    printf '\n=== %s (%d s so far)\n' "$1" "$((SECONDS - started))"
}
report() {
    local status=$?
    end_stage
    printf '\n=== Time of each stage\n'
    printf '%s\n' "${stage_times[@]}"
    printf '%5d s  in all\n' "$((SECONDS - started))"
    if ((status != 0)); then
        printf '\nFAILED in stage "%s" (exit status %d)%s\n' "$current_stage" "$status" \
            "${failed_tests:+: $failed_tests}"
    fi
}
trap report EXIT

# A hung test must not hang the run: each one ends after this many seconds at most, unless it
# sets a shorter time of its own.
test_timeout=300

# The tests that the last ctest in a directory failed, for the last line.
note_failed_tests() {
    local list="$1/Testing/Temporary/LastTestsFailed.log"
    if [[ -f "$list" ]]; then
        failed_tests="$(cut -d: -f2- "$list" | paste -sd, - | sed 's/,/, /g')"
    fi
}
run_tests() {
    local build="$1"
    rm -f "$build/Testing/Temporary/LastTestsFailed.log"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout "$test_timeout" || {
        note_failed_tests "$build"
        return 1
    }
}

stage "Installing what is missing"
scripts/install-deps.sh test

stage "Host build: GCC, warnings as errors, every target"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRADIX_BACKEND=qt \
    -DRADIX_WERROR=ON -DRADIX_BUILD_BENCHMARKS=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
stage "Host build: every test"
run_tests build

# clang here, so that both compilers build the program with warnings as errors on every run.
stage "Sanitizer build: clang, ASan + UBSan + leak detection, warnings as errors"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRADIX_BACKEND=qt -DRADIX_WERROR=ON -DRADIX_SANITIZE=ON -DRADIX_BUILD_BENCHMARKS=OFF \
    -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan -j "$jobs"
stage "Sanitizer build: every test"
run_tests build-asan

# The fuzzers need clang's libFuzzer, so they have a build directory of their own; their tests
# are short fixed-seed runs.
stage "Fuzzing: the short runs"
rm -f build-fuzz/fuzz/Testing/Temporary/LastTestsFailed.log
scripts/fuzz.sh --smoke || {
    note_failed_tests build-fuzz/fuzz
    exit 1
}

if [[ -x scripts/build-windows.sh ]]; then
    stage "Windows cross build"
    scripts/build-windows.sh build-win32
    stage "Windows build: every test, under Wine"
    run_tests build-win32
else
    stage "Windows cross build: skipped, scripts/build-windows.sh is not there yet"
fi

# The web stage needs emscripten and Chromium, which install-deps.sh installs; a machine that
# cannot have them skips it, saying so.
web_missing=""
for tool in em-config emcc node chromium; do
    command -v "$tool" >/dev/null || web_missing+=" $tool"
done
if [[ -n "$web_missing" ]]; then
    stage "Web build: skipped, missing:$web_missing"
else
    stage "Web build: emscripten"
    scripts/build-web.sh build-web
    stage "Web build: every test, under node and in Chromium headless"
    run_tests build-web
fi

# The release needs every toolchain above; without the web's it cannot be made whole.
if [[ -n "$web_missing" ]]; then
    stage "Release: skipped, missing:$web_missing"
else
    stage "Release: made twice from two folders, each artifact compared byte for byte"
    tests/release/reproducible_test.sh build-reproducible
fi

stage "Every stage passed"
current_stage=""
