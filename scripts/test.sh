#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRADIX_BACKEND=qt \
    -DRADIX_BUILD_BENCHMARKS=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The fuzzer needs clang's libFuzzer and sanitizers, so it has a build directory of its own; its
# tests are a short fixed-seed run against the model.
scripts/fuzz.sh --smoke
