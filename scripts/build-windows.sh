#!/usr/bin/env bash
# Cross-builds radix.exe for 32-bit Windows with mingw-w64, and unless told otherwise the test
# programs, which ctest then runs under Wine.
#   scripts/build-windows.sh [--no-tests] [build-dir]      (default build-dir: build-win32)
# With the tests comes the start-up benchmark under Wine (built, not run: see the README).
# The program lands in <build-dir>/ui/radix.exe: static, for the GUI subsystem, importing only
# the system's own DLLs, and the same bytes from every clean build of the same sources; the
# release to hand out, <build-dir>/radix-<version>-win32.zip, beside it, reproducible too.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=ON
if [[ "${1:-}" == --no-tests ]]; then
    tests=OFF
    shift
fi
build="${1:-build-win32}"

for tool in i686-w64-mingw32-g++-posix i686-w64-mingw32-g++-win32 i686-w64-mingw32-windres cmake \
    ninja python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing; scripts/install-deps.sh test installs it" >&2
        exit 1
    fi
done

cmake -S . -B "$build" -G Ninja --toolchain cmake/i686-w64-mingw32.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DRADIX_BACKEND=win32 -DRADIX_WERROR=ON \
    -DRADIX_BUILD_BENCHMARKS="$tests" -DBUILD_TESTING="$tests" >/dev/null
cmake --build "$build"
echo "$build/ui/radix.exe: $(stat -c %s "$build/ui/radix.exe") bytes"
version="$(sed -n 's/^project(radix VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)"
echo "$build/radix-$version-win32.zip: $(stat -c %s "$build/radix-$version-win32.zip") bytes"
