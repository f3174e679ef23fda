#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DRADIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target radix
exec build-run/ui/radix
